/*
 * Builds the insert, update and delete statements for one table as text with named parameters,
 * :COLUMN for a new value and :OLD_COLUMN for the key as it was read.
 */
#include "groups/TableWrites.h"

namespace groups {

db::UpdateSql tableWrites(const TableWrites& w)
{
    const QString tag = w.tag.isEmpty() ? QString() : QLatin1Char(' ') + w.tag;
    QStringList valores, atribuicoes;
    for (const QString& c : w.columns)
        valores << QLatin1Char(':') + c;
    for (const QString& c : w.updated.isEmpty() ? w.columns : w.updated)
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
    // Using the old key finds the stored row even if the update sets the key column: key ID gives
    // WHERE ID = :OLD_ID.
    const QString porChave = QStringLiteral(" WHERE %1 = :OLD_%1").arg(w.key);
    db::UpdateSql sql;
    sql.insertSql = {QStringLiteral("INSERT%1 INTO %2").arg(tag, w.table),
                     QStringLiteral("  (%1)").arg(w.columns.join(QStringLiteral(", "))),
                     QStringLiteral("VALUES (%1)").arg(valores.join(QStringLiteral(", ")))};
    sql.modifySql = {QStringLiteral("UPDATE%1 %2").arg(tag, w.table),
                     QStringLiteral("   SET %1").arg(atribuicoes.join(QStringLiteral(", "))), porChave};
    sql.deleteSql = {QStringLiteral("DELETE%1 FROM %2").arg(tag, w.table), porChave};
    return sql;
}

} // namespace groups
