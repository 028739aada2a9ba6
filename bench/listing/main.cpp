// Prints: listing_100k: ours=<ms> mem_ours=<MiB> rows=<groups listed>
//
// ours: the group browse of the large data set showing its "Desativados" (100,000 groups and
//       the demonstration's own), from the moment its list starts to open to the moment the
//       listing's PDF file is written, every row read from the database on the way.
// mem_ours: the growth of the peak resident size over the same span.
//
// Environment as for the tests: PGHOST, PGPORT (the cluster), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD; database VALNA_BENCH_DB (default valna_bench).
#include "HostSession.h"
#include "support/Module.h"
#include "support/NoUser.h"
#include "support/ProcessStatus.h"

#include "groups/TF_Grupo.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/Services.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::NoUser nobody("bench_listing");
    const runtime::Services services({.user = &nobody});
    try {
        qputenv("PGPASSWORD", qgetenv("VALNA_USER_PASSWORD"));
        HostSession host(QStringLiteral("dbname=%1 user=valna_demo")
                             .arg(qEnvironmentVariable("VALNA_BENCH_DB", QStringLiteral("valna_bench"))));
        bench::attachModule(host);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
        auto browse = std::make_unique<TF_Grupo>(DataModule_Library->Database1);
        browse->findChild<QRadioButton*>(QStringLiteral("RB_Inativo"))->setChecked(true);
        const long before = bench::statusKiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        browse->writeListing(pdf);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const long growth = std::max(0L, bench::statusKiB("VmHWM:") - before);
        const int rows = browse->Q_Grupo.fetchedCount();
        browse.reset();
        plugin::LibExit();
        if (rows < 100000)
            throw std::runtime_error("bench_listing: the list held " + std::to_string(rows) + " groups");
        std::printf("listing_100k: ours=%.1f mem_ours=%.1f rows=%d\n", ms, growth / 1024.0, rows);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
