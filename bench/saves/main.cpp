// Prints: concurrent_saves: sessions=16 saves=<n> lost=<n> duplicated=<n> published=<n> conflicts=<n>
//                           per_s=<n> ours=<ms> raw=<ms> ratio=<ours/raw>
//
// 16 workstations on threads of their own, each with its own host session and integration link,
// insert 200 groups each one save at a time, then each changes every one of its groups and of
// its neighbour's, so that two workstations change every group at about the same time: 9,600
// saves, each published to valna-webhook-sink inside its transaction. A change finds its group
// only as it was read; one refused because the other workstation changed it since (conflicts)
// is tried again on the group read anew. Afterwards the database, the integration log and what
// the sink received are checked against each other, and every group must carry the mark of each
// of its stored changes; anything that does not add up is listed on standard error and makes
// the program fail. per_s: committed saves per second.
// ours: the wall time of those saves; raw: the same saves by bare libpq sessions and libcurl
// (BareSaves.h), the same statements as plain round trips and the same documents posted.
//
// Runs on a copy of the demo database (VALNA_DEMO_DB, default valna), dropped at the end.
// Environment as for the tests: PGHOST, PGPORT, PGUSER, PGPASSWORD (a superuser of the cluster),
// VALNA_USER_PASSWORD (the demo logins), VALNA_ROLE_PASSWORD.
#include "ConcurrentSaves.h"

#include <QCoreApplication>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace {

QString env(const char* name, const char* fallback = nullptr)
{
    const QString v = qEnvironmentVariable(name, QString::fromLatin1(fallback));
    if (v.isEmpty())
        throw std::runtime_error(std::string("bench_concurrent_saves: ") + name + " is not set");
    return v;
}

// A database made from the demo one for the run, dropped when the object goes.
class ScratchDatabase {
public:
    ScratchDatabase(const QString& name, const QString& from) : m_name(name)
    {
        exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(m_name)));
        exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(m_name), quoted(from)));
    }
    ~ScratchDatabase()
    {
        try {
            exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(m_name)));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> maintenance() const
    {
        std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb("dbname=postgres"), PQfinish);
        if (PQstatus(c.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("bench_concurrent_saves: ") + PQerrorMessage(c.get()));
        PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);   // "does not exist, skipping"
        return c;
    }
    QString quoted(const QString& identifier) const
    {
        const auto c = maintenance();
        const QByteArray raw = identifier.toUtf8();
        char* q = PQescapeIdentifier(c.get(), raw.constData(), std::size_t(raw.size()));
        const QString out = QString::fromUtf8(q);
        PQfreemem(q);
        return out;
    }
    void exec(const QString& sql) const
    {
        const auto c = maintenance();
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.toUtf8().constData()), PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error(std::string("bench_concurrent_saves: ") + PQresultErrorMessage(r.get()));
    }

    QString m_name;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const ScratchDatabase scratch(QStringLiteral("valna_concurrent_saves"), env("VALNA_DEMO_DB", "valna"));
        soak::Plan plan;
        plan.serverName = QStringLiteral("host=%1 port=%2 dbname=valna_concurrent_saves")
                              .arg(env("PGHOST"), env("PGPORT"));
        plan.login = QStringLiteral("valna_demo");
        plan.password = env("VALNA_USER_PASSWORD");
        plan.rolePassword = env("VALNA_ROLE_PASSWORD");
        plan.baseline = true;
        const soak::Result result = soak::runConcurrentSaves(plan);
        std::printf("%s\n", qPrintable(result.line()));
        for (const QString& problem : result.problems)
            std::fprintf(stderr, "concurrent_saves: %s\n", qPrintable(problem));
        return result.clean() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
