#pragma once

#include "db/DbError.h"
#include "db/ValueCodec.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <vector>

namespace db {

// The named statements the sessions of this process keep on their servers. A statement with
// parameters that a session runs a second time is prepared there (parsed once, planned once
// when a generic plan does as well) and run by its name from then on: an application runs the
// same few lookups and writes over and over with other values.
//
// A session is told apart by its link and its server process, so several connections borrowing
// one session share its statements, and a session reset (or a new one made at the same address)
// starts afresh. At most a few hundred statements are kept per session; none is ever dropped.
class PreparedStatements {
public:
    struct Use {
        QByteArray name;        // empty: the text is run unnamed
        bool prepare = false;   // the preparation must be sent first
    };

    // How session c runs sql with params of these types this time.
    static Use use(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params);
    // The preparation of sql was sent and did not happen (it failed, was skipped after an
    // earlier failure or the link went): it is sent again when the text is next run twice.
    static void notPrepared(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params);
    // The statements of session c are gone or stale: all are prepared anew.
    static void forget(PGconn* c);

    // Sends the preparation of sql under name (PQsendPrepare).
    static void sendPrepare(PGconn* c, const QByteArray& name, const QByteArray& sql,
                            const std::vector<EncodedParam>& params);
    // Sends a run of the prepared statement name with params.
    static void sendPrepared(PGconn* c, const QByteArray& name, const std::vector<EncodedParam>& params);
};

// A statement run by its prepared name failed because the session's statement no longer fits
// (a table it reads changed the columns it returns: SQLSTATE 0A000) or is gone (26000). The
// session's statements are forgotten by then, so the same text run again is sent unnamed.
class StaleStatement : public DbError {
public:
    explicit StaleStatement(const DbError& e) : DbError(e) {}
};

} // namespace db
