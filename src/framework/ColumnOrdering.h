#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}
namespace ui {
class DBGrid;
}

// Ordering a list by a clicked column title: the query's statement is rewritten around the
// marker line "/* Clausula ORDER BY */", after which only the ORDER BY line follows.
namespace framework {

// The browse's ordering: the first click wraps the statement once as an inline view; later
// clicks replace what follows the marker. The same column toggles ascending and descending.
QStringList orderToggling(const QString& sql, const QString& fieldName);
// The same without direction: repeated clicks never toggle.
QStringList orderPlain(const QString& sql, const QString& fieldName);
// The detail form's ordering (edition 5): works on lines; without the marker the statement
// gets "/* Clausula WHERE */" before it instead of being wrapped.
QStringList orderLines(const QStringList& lines, const QString& fieldName);

// Gives the query its new statement and opens it, under the hourglass.
void reopenOrdered(db::Query& query, const QStringList& lines);

} // namespace framework

// Plain ordering of a grid by one of its columns.
void OrdenaPorColuna(ui::DBGrid& grid, int column);
