#pragma once

#include "db/UpdateSql.h"

#include <QString>
#include <QStringList>

namespace groups {

// What a list writes its rows to: one table, a stored row found by its key as read.
struct TableWrites {
    QString table{};
    QStringList columns{}; // every column an insert fills, in its order
    QString key{};
    QStringList updated{}; // the columns a change sets; all of them when empty
    QString tag{};         // the comment after the statement's verb; none when empty
};

// The insert, modify and delete statements of those rows.
db::UpdateSql tableWrites(const TableWrites& writes);

} // namespace groups
