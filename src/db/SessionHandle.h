#pragma once

#include <libpq-fe.h>
#include <memory>

namespace db {

struct PgConnFinish {
    void operator()(PGconn* c) const { PQfinish(c); }
};
// A libpq session of our own: finished when its owner lets it go.
using OwnedSession = std::unique_ptr<PGconn, PgConnFinish>;

// The session a connection works on: one of its own, finished when the handle lets it go, or
// one it borrows (the host's), which only its owner closes. Move-only.
class SessionHandle {
public:
    SessionHandle() = default;
    explicit SessionHandle(OwnedSession own) : m_own(std::move(own)) {}
    static SessionHandle borrowed(PGconn* c)
    {
        SessionHandle h;
        h.m_borrowed = c;
        return h;
    }

    PGconn* get() const { return m_own ? m_own.get() : m_borrowed; }
    bool owns() const { return m_own != nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    OwnedSession m_own;
    PGconn* m_borrowed = nullptr;
};

} // namespace db
