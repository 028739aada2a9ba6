#pragma once

#include <QString>
#include <libpq-fe.h>
#include <memory>

namespace testsupport {

// A database session a test opened: finished when it goes. get() hands it to what takes a
// libpq session (DBSync, a connection to attach, libpq itself).
class Session {
public:
    Session() = default;
    explicit Session(PGconn* session) : m_session(session) {}

    PGconn* get() const { return m_session.get(); }
    explicit operator bool() const { return m_session != nullptr; }
    // Hands the session over: whoever takes it finishes it.
    PGconn* release() { return m_session.release(); }

    // First column of the first row read on this session ("" without a row; a failing
    // statement fails the test): the work tables show each session its own rows.
    QString scalar(const char* sql) const;

private:
    struct Finish {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, Finish> m_session;
};

} // namespace testsupport
