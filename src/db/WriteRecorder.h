#pragma once

#include "db/UpdateSql.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

class Connection;
struct TableWrites;

// One row a dataset wrote through the description of its table: the kind of write and the
// row's fields (any field of the dataset, by name) as read and as written. An inserted row
// reads as null; a deleted one is written as it was read.
struct RowWrite {
    const TableWrites& table;
    UpdateSql::Kind kind;
    std::function<QVariant(const QString& field)> before;
    std::function<QVariant(const QString& field)> after;
};

// Hears the rows one apply of a dataset's changes wrote, before that unit of work ends: what it
// writes on the connection joins the unit, stored or undone with the rows themselves.
class WriteRecorder {
public:
    virtual ~WriteRecorder() = default;
    virtual void written(Connection& connection, const std::vector<RowWrite>& rows) = 0;
};

// A recorder in force on a connection while this lives; the one it replaced comes back after.
class RecordedWrites {
public:
    RecordedWrites(Connection& connection, WriteRecorder& recorder);
    ~RecordedWrites();
    RecordedWrites(const RecordedWrites&) = delete;
    RecordedWrites& operator=(const RecordedWrites&) = delete;

private:
    Connection& m_connection;
    WriteRecorder* m_recorder;
    WriteRecorder* m_previous;
};

} // namespace db
