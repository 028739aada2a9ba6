// Prints: browse_1m_first_screen: ours=<ms> raw=<ms> ratio=<ours/raw> call=<ms>
//
// ours: the browse executa_grupo opens, over the million groups of the large data set (its
//       "Ativados" list holds 900,000): from the moment it starts to open Q_Grupo to the moment
//       its grid's model holds the first 20 rows. call: the same from the call of executa_grupo,
//       the creation of the browse and of its detail form included.
// raw:  bare libpq on a session of the same login, in one round trip: the same translated
//       statement declared as a cursor in a transaction, with JIT off as the dataset plans it,
//       FETCH 20 and the rollback.
// Medians of 7 runs after one to warm up.
//
// Environment as for the tests: PGHOST, PGPORT (the cluster), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD; database VALNA_BENCH_DB (default valna_bench).
#include "support/Timing.h"
#include "HostSession.h"
#include "support/Module.h"
#include "support/NoUser.h"

#include "db/Dialect.h"
#include "groups/TF_Grupo.h"
#include "plugin/LifeCycle.h"
#include "runtime/Services.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"
#include "ui/Ui.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr int kRows = 20;

using bench::Clock;
using bench::median;
using bench::ms;

// Watches the browse that executa_grupo shows: when its query starts to open and when its grid
// holds the first rows.
class FirstScreen : public QObject {
public:
    Clock::time_point opening, filled;

    void expect()
    {
        m_hooked = false;
        m_filled = false;
    }
    bool filledUp() const { return m_filled; }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || m_hooked || !F_Grupo || o != F_Grupo)
            return false;
        m_hooked = true;
        db::Query& q = F_Grupo->Q_Grupo;
        q.beforeOpen = [this, original = q.beforeOpen](db::Query& query) {
            opening = Clock::now();
            if (original)
                original(query);
        };
        const ui::QueryModel* model = &F_Grupo->findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"))->queryModel();
        const auto check = [this, model] {
            if (!m_filled && model->rowCount() >= kRows) {
                filled = Clock::now();
                m_filled = true;
            }
        };
        connect(model, &QAbstractItemModel::modelReset, this, check);
        connect(model, &QAbstractItemModel::rowsInserted, this, check);
        return false;
    }

private:
    bool m_hooked = false;
    bool m_filled = false;
};

void send(PGconn* c, const QByteArray& sql, const std::vector<const char*>& values = {})
{
    const std::vector<Oid> types(values.size(), 1700);
    if (!PQsendQueryParams(c, sql.constData(), int(values.size()), types.data(), values.data(), nullptr, nullptr, 0))
        throw std::runtime_error(std::string("bench_browse: ") + PQerrorMessage(c));
}

// The cursor's commands in one round trip (pipeline mode); the rows of the FETCH.
int rawFirstRows(PGconn* c, const db::TranslatedStatement& s)
{
    PQenterPipelineMode(c);
    send(c, "BEGIN");
    send(c, "SET LOCAL jit = off");
    send(c, "DECLARE c NO SCROLL CURSOR FOR " + s.sql.toUtf8(), std::vector<const char*>(s.params.size(), "1"));
    send(c, "FETCH 20 FROM c");
    send(c, "ROLLBACK");
    PQpipelineSync(c);
    int rows = -1;
    for (int commands = 0; commands < 5;) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            ++commands;
            continue;
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK)
            rows = PQntuples(r);
        const std::string error = st == PGRES_FATAL_ERROR ? PQresultErrorMessage(r) : "";
        PQclear(r);
        if (!error.empty())
            throw std::runtime_error("bench_browse: " + error);
    }
    PQclear(PQgetResult(c));   // the end of the pipeline
    PQexitPipelineMode(c);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::NoUser nobody("bench_browse");
    const runtime::Services services({.user = &nobody});
    try {
        qputenv("PGPASSWORD", qgetenv("VALNA_USER_PASSWORD"));
        const QString conninfo = QStringLiteral("dbname=%1 user=valna_demo")
                                     .arg(qEnvironmentVariable("VALNA_BENCH_DB", QStringLiteral("valna_bench")));
        HostSession host(conninfo);
        bench::attachModule(host);

        FirstScreen watch;
        app.installEventFilter(&watch);
        std::vector<double> ours, calls;
        for (int run = 0; run <= kRuns; ++run) {
            watch.expect();
            const auto start = Clock::now();
            plugin::executa_grupo(0, 0);
            if (!watch.filledUp())
                throw std::runtime_error("bench_browse: the browse did not show its first rows");
            // Closed, as its user would: the next call opens a new browse instead of bringing
            // this one to the front.
            F_Grupo->close();
            if (run == 0)
                continue;
            ours.push_back(ms(watch.opening, watch.filled));
            calls.push_back(ms(start, watch.filled));
        }
        const db::Translation t = db::translateOracle(F_Grupo->Q_Grupo.sqlText());
        app.removeEventFilter(&watch);
        plugin::LibExit();

        HostSession bare(conninfo);
        std::vector<double> raw;
        for (int run = 0; run <= kRuns; ++run) {
            const auto start = Clock::now();
            if (rawFirstRows(bare.handle(), t.statements.front()) != kRows)
                throw std::runtime_error("bench_browse: the bare cursor gave too few rows");
            if (run > 0)
                raw.push_back(ms(start, Clock::now()));
        }
        std::printf("browse_1m_first_screen: ours=%.1f raw=%.1f ratio=%.2f call=%.1f\n", median(ours), median(raw),
                    median(ours) / median(raw), median(calls));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
