#include "framework/ColumnOrdering.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/Ui.h"

#include <QRegularExpression>

namespace framework {
namespace {

const QString kMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");

// The text as a list of lines; a final line break does not start an empty line.
QStringList linesOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What stays of the statement before the new ORDER BY: the part before the marker, or the
// whole statement wrapped as an inline view so that an ORDER BY of its own stays inside.
QStringList withoutOrdering(const QString& sql)
{
    const qsizetype marker = sql.indexOf(kMarker);
    QStringList lines = linesOf(marker >= 0 ? sql.left(marker)
                                            : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X"));
    lines << kMarker;
    return lines;
}

} // namespace

QStringList orderToggling(const QString& sql, const QString& fieldName)
{
    const QString orderBy = QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
    const QString direction = sql.contains(orderBy + kAsc) ? kDesc : kAsc;
    return withoutOrdering(sql) << orderBy + direction;
}

QStringList orderPlain(const QString& sql, const QString& fieldName)
{
    return withoutOrdering(sql) << QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
}

QStringList orderLines(const QStringList& lines, const QString& fieldName)
{
    QStringList result = lines;
    qsizetype at = -1;
    for (qsizetype i = result.size() - 1; i >= 1 && at < 0; --i)
        if (result[i].contains(kMarker))
            at = i;
    if (at >= 0)
        result.erase(result.begin() + at, result.end());
    else
        result << QStringLiteral("/* Clausula WHERE */");
    return result << kMarker << QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
}

void reopenOrdered(db::Query& query, const QStringList& lines)
{
    ui::WaitCursor wait;
    query.setSql(lines);
    query.open();
}

} // namespace framework

void OrdenaPorColuna(ui::DBGrid& grid, int column)
{
    db::Query* query = grid.query();
    if (!query)
        return;
    framework::reopenOrdered(*query, framework::orderPlain(query->sqlText(), grid.fieldName(column)));
}
