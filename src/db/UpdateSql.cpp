/*
 * Hands the statement choice and its execution to the query's private part.
 */
#include "db/UpdateSql.h"

#include "db/QueryImpl.h"

namespace db {

void UpdateSql::apply(Query& q, Kind kind) const
{
    q.d->applyCurrent(*this, kind);
}

} // namespace db
