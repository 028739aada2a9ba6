// Prints: listing_100k: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB> rows=<groups listed>
//
// ours: the group browse of the large data set showing its "Desativados" (100,000 groups and
//       the demonstration's own), from the moment its list starts to open to the moment the
//       listing's PDF file is written, every row read from the database on the way.
// raw:  the same rows of the same statement (as the module translates it) read with bare libpq
//       in single-row mode on a session of the same login, each drawn as one line of text with
//       QPdfWriter on the listing's own page, fonts and bands (bench/listing/BareListing.h).
// mem_*: the growth of the peak resident size over each span. The browse keeps the rows its
//       listing read, as it does for rows its user scrolls to; the drawing itself holds a page
//       at a time.
//
// Environment as for the tests: PGHOST, PGPORT (the cluster), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD; database VALNA_BENCH_DB (default valna_bench).
#include "BareListing.h"
#include "HostSession.h"
#include "support/Module.h"
#include "support/NoUser.h"
#include "support/ProcessStatus.h"
#include "support/Timing.h"

#include "db/Dialect.h"
#include "framework/TF_Listagem.h"
#include "groups/TF_Grupo.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/Services.h"
#include "runtime/TDataModule_Library.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <stdexcept>

namespace {

// The module's own listing, its page kept for the bare one.
class KeptListing : public framework::ListingReport {
public:
    explicit KeptListing(report::Report& kept) : m_kept(kept) {}

    void CriaRelatorio(ui::DBGrid& grid) override { m_listing.CriaRelatorio(grid); }
    void setTitle(const QString& title) override { m_listing.setTitle(title); }
    void preview() override
    {
        m_kept = m_listing.report();
        m_listing.preview();
    }

private:
    report::Report& m_kept;
    TF_Listagem m_listing;
};

struct Span {
    double ms;
    double mib;
};

// The work's time and the growth of the peak resident size over it, counted from the heap
// given back to the system first (what an earlier span freed would otherwise hide growth).
template <typename F> Span measured(F&& work)
{
    malloc_trim(0);
    bench::resetPeak();
    const long before = bench::statusKiB("VmRSS:");
    const auto start = bench::Clock::now();
    work();
    const double ms = bench::ms(start, bench::Clock::now());
    return {ms, std::max(0L, bench::statusKiB("VmHWM:") - before) / 1024.0};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::NoUser nobody("bench_listing");
    const runtime::Services services({.user = &nobody});
    try {
        qputenv("PGPASSWORD", qgetenv("VALNA_USER_PASSWORD"));
        const QString conninfo = QStringLiteral("dbname=%1 user=valna_demo")
                                     .arg(qEnvironmentVariable("VALNA_BENCH_DB", QStringLiteral("valna_bench")));
        HostSession host(conninfo);
        bench::attachModule(host);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
        report::Report page;
        auto browse = std::make_unique<TF_Grupo>(DataModule_Library->Database1);
        browse->setListingReport([&page](auto) { return std::make_unique<KeptListing>(page); });
        browse->findChild<QRadioButton*>(QStringLiteral("RB_Inativo"))->setChecked(true);
        const Span ours = measured([&] { browse->writeListing(pdf); });
        const int rows = browse->Q_Grupo.fetchedCount();
        const db::TranslatedStatement statement = db::translateOracle(browse->Q_Grupo.sqlText()).statements.front();
        const std::vector<QByteArray> values(statement.params.size(), "0");   // :ATIVO, "Desativados"
        browse.reset();
        plugin::LibExit();
        if (rows < 100000)
            throw std::runtime_error("bench_listing: the list held " + std::to_string(rows) + " groups");

        const HostSession bare(conninfo);
        long rawRows = 0;
        const Span raw = measured([&] {
            rawRows = bench::writeBareListing(bare.handle(), statement.sql.toUtf8(), values, page, pdf);
        });
        if (rawRows != rows)
            throw std::runtime_error("bench_listing: the bare listing wrote " + std::to_string(rawRows) + " rows");
        std::printf("listing_100k: ours=%.1f raw=%.1f ratio=%.2f mem_ours=%.1f mem_raw=%.1f rows=%d\n", ours.ms,
                    raw.ms, ours.ms / raw.ms, ours.mib, raw.mib, rows);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
