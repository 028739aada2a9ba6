/*
 * Builds a table's insert, update and delete statements and its select list from one description
 * of columns and key. Values do not enter the text: new ones become parameters named after the
 * bound field, values as read the same with OLD_ in front. Table, column names and expression
 * templates are inserted as they stand. The delete finds its row by the key alone, while the
 * update may also compare the columns it sets.
 */
#include "db/TableWrites.h"

#include <algorithm>

namespace db {
namespace {

QString joined(const QStringList& parts) { return parts.join(QStringLiteral(", ")); }

bool inKey(const std::vector<KeyColumn>& key, const QString& column)
{
    return std::any_of(key.begin(), key.end(),
                       [&](const KeyColumn& k) { return k.name.compare(column, Qt::CaseInsensitive) == 0; });
}

} // namespace

UpdateSql TableWrites::statements() const
{
    const QString verbTag = tag.isEmpty() ? QString() : QLatin1Char(' ') + tag;
    QStringList inserted, values, assignments;
    for (const TableColumn& c : columns) {
        if (!c.written)
            continue;
        inserted << c.name;
        values << QLatin1Char(':') + c.boundField();
        if (c.changed)
            assignments << QStringLiteral("%1 = :%2").arg(c.name, c.boundField());
    }
    QStringList found;
    // "=" is not true for two nulls, so a nullable key COD becomes "(COD = :OLD_COD OR (COD IS
    // NULL AND :OLD_COD IS NULL))". The parameter uses the key's own name, even where a column
    // binds another field.
    for (const KeyColumn& k : key)
        found << (k.nullable ? QStringLiteral("(%1 = :OLD_%1 OR (%1 IS NULL AND :OLD_%1 IS NULL))")
                             : QStringLiteral("%1 = :OLD_%1"))
                     .arg(k.name);
    QStringList unchanged = found;
    if (comparesAsRead)
        for (const TableColumn& c : columns) {
            // Key columns are in the condition already, and a column the update does not set is
            // not compared.
            if (!c.written || !c.changed || inKey(key, c.name))
                continue;
            const QString asRead = QStringLiteral(":OLD_") + c.boundField();
            // VALOR with comparedAs "ROUND(%1, 2)" gives "(VALOR = ROUND(:OLD_VALOR, 2) OR (VALOR
            // IS NULL AND :OLD_VALOR IS NULL))".
            unchanged << QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %3 IS NULL))")
                             .arg(c.name, c.comparedAs.isEmpty() ? asRead : c.comparedAs.arg(asRead), asRead);
        }

    UpdateSql sql;
    sql.insertSql = {QStringLiteral("INSERT%1 INTO %2").arg(verbTag, table),
                     QStringLiteral("  (%1)").arg(joined(inserted)),
                     QStringLiteral("VALUES (%1)").arg(joined(values))};
    // At least one column must be written and changed here, or SET would have nothing after it.
    if (changes)
        sql.modifySql = {QStringLiteral("UPDATE%1 %2").arg(verbTag, table),
                         QStringLiteral("   SET %1").arg(joined(assignments)),
                         QStringLiteral(" WHERE ") + unchanged.join(QStringLiteral(" AND "))};
    // The key needs at least one column, or the text ends in a bare WHERE.
    sql.deleteSql = {QStringLiteral("DELETE%1 FROM %2").arg(verbTag, table),
                     QStringLiteral(" WHERE ") + found.join(QStringLiteral(" AND "))};
    return sql;
}

QString TableWrites::selectList(const QString& alias) const
{
    QStringList read;
    for (const TableColumn& c : columns) {
        const QString column = alias + QLatin1Char('.') + c.name;
        const QString expression = c.readAs.isEmpty() ? column : c.readAs.arg(column);
        // A calculated or renamed column needs the field's name behind it: "NVL(G.VALOR, 0) VALOR"
        // or "G.NOME NOME_GRUPO", but plain "G.NOME".
        read << (expression == column && c.field.isEmpty() ? column : expression + QLatin1Char(' ') + c.boundField());
    }
    return joined(read);
}

std::vector<TableColumn> TableWrites::columnsNamed(const QStringList& names)
{
    std::vector<TableColumn> columns;
    for (const QString& n : names)
        columns.push_back({.name = n});
    return columns;
}

std::vector<KeyColumn> TableWrites::keyNamed(const QStringList& names)
{
    std::vector<KeyColumn> key;
    // These keys are not nullable, so a null as read finds no row.
    for (const QString& n : names)
        key.push_back({.name = n});
    return key;
}

} // namespace db
