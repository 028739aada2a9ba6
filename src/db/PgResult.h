#pragma once

#include "db/DbError.h"
#include "db/ValueCodec.h"

#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace db {

struct PgResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// The server's error of a failed result: its SQLSTATE and its fields.
DbError resultError(const PGresult* r);

// The session's link is gone (or never came up): SQLSTATE 08006 and libpq's own words.
DbError linkError(PGconn* c);

// Encoded parameters as the arrays libpq takes, valid while the parameters are.
struct ParamArrays {
    explicit ParamArrays(const std::vector<EncodedParam>& params);
    int count() const { return int(types.size()); }
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
};

// Sends one statement with its parameters (PQsendQueryParams); DbError when the session
// cannot take it.
void sendStatement(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params);

// A failure of the session that is not a server error (SQLSTATE of class 08 when the link is
// down, otherwise the given state).
DbError sessionError(PGconn* c, const char* fallbackState);

} // namespace db
