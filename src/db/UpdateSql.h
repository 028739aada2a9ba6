#pragma once

#include <QStringList>

namespace db {

class Query;

// The insert, modify and delete statements that write a query's cached changes.
// :FIELD binds the field's new value, :OLD_FIELD its value as read (names without case).
class UpdateSql {
public:
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;

    enum class Kind { Insert, Modify, Delete };
    // Runs the statement of that kind for the current record of q.
    void apply(Query& q, Kind kind) const;
};

} // namespace db
