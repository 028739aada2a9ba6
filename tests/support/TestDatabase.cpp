/*
 * Gives each test a PostgreSQL database of its own, cloned from a template and dropped at the end,
 * and opens sessions on it the way the host does. Creating and dropping go through short-lived
 * connections to the postgres database, while exec and scalar use one admin session kept for the
 * object's life. Host sessions are separate connections that log in as a demo user and must pass
 * through prepareHostSession, again after each reconnection, because the role and settings belong
 * to the server session.
 */
#include "support/TestDatabase.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

const char* const kTemplate = "valna_template";

// An empty variable counts as unset, so a missing setting stops the test here with its name.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string("test environment: ") + name
                                 + " is not set (run the tests through scripts/test)");
    return v;
}

QString quoteLiteral(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// libpq hands back a connection object even when connecting fails. It must be finished, and its
// message copied first, since the text belongs to it.
PGconn* connectOrThrow(const QString& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test database: " + msg);
    }
    return c;
}

// Accepts statements with and without rows, so a SELECT run for its effect passes; the rows are
// discarded.
void execOrThrow(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("test database: " + msg + " in: " + sql.toStdString());
    }
    PQclear(r);
}

} // namespace

TestDatabase::TestDatabase()
{
    static std::atomic<int> serial{0};
    // Process id and counter keep names apart between test programs running at once and within
    // one: t_4321_0, then t_4321_1.
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(serial++);
    // Without user or password in the string, libpq takes them from the environment.
    PGconn* maint = connectOrThrow(QStringLiteral("dbname=postgres"));
    try {
        execOrThrow(maint, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, kTemplate));
    } catch (...) {
        PQfinish(maint);
        throw;
    }
    // The database exists from here on, so the admin session can connect to it.
    PQfinish(maint);
    m_admin = connectOrThrow(QStringLiteral("dbname=") + m_name);
}

TestDatabase::~TestDatabase()
{
    if (m_admin)
        PQfinish(m_admin);
    // A database cannot be dropped from a session connected to it, hence another connection. FORCE
    // ends sessions a test left open, which would otherwise block the drop. Failures are ignored,
    // as a destructor must not throw.
    if (PGconn* maint = PQconnectdb("dbname=postgres"); PQstatus(maint) == CONNECTION_OK) {
        PQclear(PQexec(maint, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                  .arg(m_name).toUtf8().constData()));
        PQfinish(maint);
    } else {
        PQfinish(maint);
    }
}

QString TestDatabase::serverName() const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3")
        .arg(QString::fromStdString(env("PGHOST")), QString::fromStdString(env("PGPORT")), m_name);
}

QString TestDatabase::conninfo(const QString& login) const
{
    return serverName() + QStringLiteral(" user=%1 password=%2")
                              .arg(login, quoteLiteral(userPassword()));
}

QString TestDatabase::userPassword() { return QString::fromStdString(env("VALNA_USER_PASSWORD")); }
QString TestDatabase::rolePassword() { return QString::fromStdString(env("VALNA_ROLE_PASSWORD")); }

PGconn* TestDatabase::admin() { return m_admin; }

void TestDatabase::exec(const QString& sql) { execOrThrow(m_admin, sql); }

QString TestDatabase::scalar(const QString& sql)
{
    PGresult* r = PQexec(m_admin, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("test database: " + msg + " in: " + sql.toStdString());
    }
    // The value belongs to the result, so it is copied before PQclear.
    QString v = PQntuples(r) == 0 ? QStringLiteral("<none>")
                                  : QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

QString Session::scalar(const char* sql) const
{
    PGresult* r = PQexec(get(), sql);
    // EXPECT_EQ records the failure without leaving the function; a failed result has no rows, so
    // the caller gets an empty string.
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    const QString v = PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

Session TestDatabase::hostSession(const QString& login) const
{
    // Wrapped before the preparation, so the connection is finished if that throws.
    Session c(connectOrThrow(conninfo(login)));
    prepareHostSession(c.get());
    return c;
}

void TestDatabase::prepareHostSession(PGconn* c)
{
    // Must outlive the call below, which gets only a pointer to its bytes. Sent as a parameter,
    // the password needs no quoting in the SQL.
    const QByteArray pwd = rolePassword().toUtf8();
    const char* values[] = {pwd.constData()};
    PGresult* r = PQexecParams(c, "SELECT valna.habilita_papel('VALNA_USER', $1)", 1, nullptr,
                               values, nullptr, nullptr, 0);
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    if (ok) {
        // The host's session settings (dates as dd/mm/yyyy).
        r = PQexec(c, "SELECT valna.set_nls_parameters()");
        ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        msg = PQresultErrorMessage(r);
        PQclear(r);
    }
    if (!ok)
        throw std::runtime_error("test database: opening the host session failed: " + msg);
}

void TestDatabase::cutLink(PGconn* session)
{
    // Runs on the admin session and waits up to 10,000 ms for the backend to end. The process id
    // is the one the client side holds.
    exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(PQbackendPID(session)));
}

void TestDatabase::restoreHostSession(const Session& host) const
{
    PGconn* session = host.get();
    // Reconnects within the same PGconn, so whoever holds that pointer can go on using it.
    PQreset(session);
    if (PQstatus(session) != CONNECTION_OK)
        throw std::runtime_error(std::string("test database: reconnecting failed: ") + PQerrorMessage(session));
    prepareHostSession(session);
}

} // namespace testsupport
