// Prints: outbox_1000: ours=<ms> raw=<ms> ratio=<ours/raw> drain=<ms> delivered=<n>
//         save_history: ours=<ms> raw=<ms> ratio=<ours/raw>
//
// ours:  1,000 saves by one workstation (500 groups inserted, then each changed once), each as
//        the detail form saves a group, with the API delivering later: every save queues its
//        document in its own transaction while the service is down.
// raw:   the same 1,000 saves with the publication off (the API without a URL): nothing queued.
// drain: the service (valna-webhook-sink) up, the time one deliverer, as valna-republish --watch
//        runs it, takes to deliver the back-log of the last 1,000, oldest first.
// save_history: the saves of raw above (the groups' change history kept by the database's
// triggers), against the same saves with the history's triggers disabled.
// Medians of 5 runs of each side, alternated, each in a family of its own.
//
// It works on a database of its own, valna_outbox_bench, copied from the demo database
// (VALNA_DEMO_DB, default valna) and dropped at the end. Environment as for the tests: PGHOST,
// PGPORT, PGUSER and PGPASSWORD (the cluster's administrator), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD.
#include "SinkProcess.h"
#include "Workstation.h"
#include "support/HistorySwitch.h"
#include "support/Postgres.h"
#include "support/Timing.h"

#include "integration/OutboxCourier.h"
#include "integration/ServiceLink.h"

#include <QCoreApplication>
#include <cstdio>
#include <latch>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kGroups = 500;   // each inserted, then changed: 1,000 saves
const char* const kDatabase = "valna_outbox_bench";
const char* const kProgram = "bench_outbox";

using bench::Clock;

QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string(kProgram) + ": " + name + " is not set");
    return v;
}

// One side's 1,000 saves in a new family; every one must be stored.
double saves(PGconn* admin, const QStringList& hostParams, const QString& rolePassword, int familia)
{
    bench::exec(admin, "INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (" + std::to_string(familia) +
                           ", 'Fila de saída')", kProgram);
    const soak::Workstation workstation(hostParams, rolePassword, {.familia = familia, .groups = kGroups}, 0);
    std::latch inserted(1);
    const auto from = Clock::now();
    const std::vector<soak::Save> done = workstation.run(inserted);
    const double elapsed = bench::ms(from, Clock::now());
    for (const soak::Save& s : done)
        if (!s.stored)
            throw std::runtime_error(std::string(kProgram) + ": a save failed: " + s.cause.toStdString());
    return elapsed;
}

std::string scalar(PGconn* admin, const std::string& sql)
{
    PGresult* r = PQexec(admin, sql.c_str());
    const std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// The runs and the drain, on the bench's database; the figures in the order printed.
struct Figures {
    double ours, raw, withoutHistory, drain;
    std::size_t delivered;
};

Figures measure(PGconn* admin)
{
    const QStringList hostParams = {
        QStringLiteral("SERVER NAME=host=%1 port=%2 dbname=%3").arg(env("PGHOST"), env("PGPORT"), QLatin1String(kDatabase)),
        QStringLiteral("USER NAME=valna_demo"), QStringLiteral("PASSWORD=") + env("VALNA_USER_PASSWORD"),
        QStringLiteral("DEFAULT COMPANY=1")};
    const QString rolePassword = env("VALNA_ROLE_PASSWORD");
    const std::string api = "UPDATE valna_mat.integracao_api SET usuario = 'fila', senha = 'saida', ";
    bench::exec(admin, "UPDATE valna_mat.integracao_recurso SET stored_procedure = 'grupos'"
                       " WHERE upper(nome_recurso) = 'GRUPOS'", kProgram);

    std::vector<double> ours, raw, withoutHistory;
    int familia = 8100;
    for (int run = 0; run < kRuns; ++run) {
        bench::exec(admin, api + "url = NULL, entrega_posterior = 0", kProgram);
        raw.push_back(saves(admin, hostParams, rolePassword, ++familia));
        bench::setHistory(admin, false, kProgram);
        withoutHistory.push_back(saves(admin, hostParams, rolePassword, ++familia));
        bench::setHistory(admin, true, kProgram);
        // Only the last run's back-log is left to drain; nothing listens on the discard port.
        bench::exec(admin, "DELETE FROM valna_mat.integracao_log;" + api +
                               "url = 'http://127.0.0.1:9', entrega_posterior = 1", kProgram);
        ours.push_back(saves(admin, hostParams, rolePassword, ++familia));
    }

    const soak::SinkProcess sink(QStringLiteral(VALNA_SINK_PROGRAM), QStringLiteral("fila"), QStringLiteral("saida"));
    bench::exec(admin, api + "url = '" + sink.url().toStdString() + "'", kProgram);
    double drain = 0;
    {
        integration::OutboxCourier courier(std::make_shared<integration::ServiceLink>(hostParams, rolePassword));
        const auto from = Clock::now();
        while (courier.deliverDue() > 0) {
        }
        drain = bench::ms(from, Clock::now());
    }
    const std::string left = scalar(admin, "SELECT count(*) FROM valna_mat.integracao_log WHERE resolve_integracao = 1");
    if (left != "0")
        throw std::runtime_error(std::string(kProgram) + ": " + left + " document(s) left undelivered");
    return {bench::median(ours), bench::median(raw), bench::median(withoutHistory), drain, sink.documents().size()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Session maintenance(nullptr, PQfinish);
    try {
        maintenance = bench::administrator("postgres", kProgram);
        Figures f{};
        {
            const bench::Session admin = bench::demoCopy(maintenance.get(), kDatabase, kProgram);
            f = measure(admin.get());
        }
        bench::dropDatabase(maintenance.get(), kDatabase, kProgram);
        std::printf("outbox_1000: ours=%.1f raw=%.1f ratio=%.2f drain=%.1f delivered=%zu\n", f.ours, f.raw,
                    f.ours / f.raw, f.drain, f.delivered);
        std::printf("save_history: ours=%.1f raw=%.1f ratio=%.2f\n", f.raw, f.withoutHistory, f.raw / f.withoutHistory);
        return 0;
    } catch (const std::exception& e) {
        return bench::failed(e, maintenance.get(), kDatabase, kProgram);
    }
}
