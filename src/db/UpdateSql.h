#pragma once

#include <QStringList>
#include <memory>

namespace db {

class Query;
struct TableWrites;

// The insert, modify and delete statements that write a query's cached changes.
// :FIELD binds the field's new value, :OLD_FIELD its value as read (names without case).
class UpdateSql {
public:
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
    // The description the statements were made from, when they were (what a recorder of the
    // connection hears the rows written by).
    std::shared_ptr<const TableWrites> table;

    enum class Kind { Insert, Modify, Delete };
    // Runs the statement of that kind for the current record of q.
    void apply(Query& q, Kind kind) const;
};

} // namespace db
