#pragma once

#include <QString>
#include <libpq-fe.h>
#include <memory>

// The host's database session: opened from a libpq connection string (credentials from the
// environment or ~/.pgpass, never from the command line), with the role enabled and the
// session's NLS settings made. Throws core::Error with one clear line on failure.
class HostSession {
public:
    explicit HostSession(const QString& conninfo);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    PGconn* handle() const { return m_conn.get(); }

    // Publishes the connection parameters as *BDE* rows of valna_session inside an open
    // transaction, so that no other session can read them before the module deletes them.
    void publishParameters(int language, int company);
    // Whether the module took the published parameters over (it deletes them when it does).
    bool parametersTaken();
    void commit();
    void rollback();

private:
    void exec(const char* sql);
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn{nullptr, PQfinish};
};
