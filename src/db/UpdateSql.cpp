#include "db/UpdateSql.h"

#include "db/QueryImpl.h"

namespace db {

void UpdateSql::apply(Query& q, Kind kind) const
{
    switch (kind) {
    case Kind::Insert: q.d->applyCurrent(insertSql); break;
    case Kind::Modify: q.d->applyCurrent(modifySql); break;
    case Kind::Delete: q.d->applyCurrent(deleteSql); break;
    }
}

} // namespace db
