#pragma once

#include <QString>
#include "support/Session.h"

#include <QStringList>
#include <libpq-fe.h>

namespace testsupport {

// A fresh database cloned from the template that scripts/hostdb/load made (schema and demo
// data), dropped when the object goes. The cluster comes from the environment (PGHOST, PGPORT,
// PGUSER, PGPASSWORD: pg_virtualenv sets them); VALNA_USER_PASSWORD is the demo logins'
// password and VALNA_ROLE_PASSWORD the role password.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }

    // libpq connection string for the database, without credentials.
    QString serverName() const;
    // The same with the login and password of a demo user (default: the module's user).
    QString conninfo(const QString& login = defaultLogin()) const;
    static QString defaultLogin() { return QStringLiteral("valna_demo"); }
    static QString userPassword();
    static QString rolePassword();

    // A superuser session on the database, autocommit, owned by the fixture.
    PGconn* admin();
    // Runs statements as the superuser; throws std::runtime_error with the server's text.
    void exec(const QString& sql);
    // First column of the first row as text ("" when null, "<none>" without a row).
    QString scalar(const QString& sql);
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // A login session as the host opens it: connected as `login`, the role enabled, the session
    // settings made.
    Session hostSession(const QString& login = defaultLogin()) const;
    // Cuts a session's link from the server's side, as a failing network or an administrator
    // would; returns once its backend is gone.
    void cutLink(PGconn* session);
    void cutLink(const Session& session) { cutLink(session.get()); }
    // A host session whose link was cut, connected again with the role enabled, as the host
    // would do.
    void restoreHostSession(const Session& session) const;

private:
    static void prepareHostSession(PGconn* session);

    QString m_name;
    PGconn* m_admin = nullptr;
};

} // namespace testsupport
