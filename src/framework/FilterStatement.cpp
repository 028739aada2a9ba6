/*
 * Builds the filter's SQL purely by joining strings. compose puts the same view, condition and
 * ordering into both statements, so running the check exercises the very text that the result will
 * use. The criterion and the extra condition go in as they are; quotes are doubled only in
 * textLiteral and patternLiteral, so a value has to pass through them before it becomes part of a
 * criterion.
 */
#include "framework/FilterStatement.h"

#include "framework/SearchDialog.h"

#include <QDate>

namespace framework {
namespace {

QString doubledQuotes(QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); }

// The parentheses keep an OR inside one part from loosening the other: "A = 1 OR B = 2" with "C =
// 3" gives "(A = 1 OR B = 2) AND (C = 3)". Two blank parts give an empty string, which compose
// takes as no where clause.
QString condition(const QString& criterio, const QString& extra)
{
    const bool hasCriterio = !criterio.trimmed().isEmpty();
    const bool hasExtra = !extra.trimmed().isEmpty();
    if (hasCriterio && hasExtra)
        return QLatin1Char('(') + criterio + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    if (hasCriterio)
        return QLatin1Char('(') + criterio + QLatin1Char(')');
    if (hasExtra)
        return QLatin1Char('(') + extra + QLatin1Char(')');
    return {};
}

} // namespace

QString FilterStatement::orderText(const QStringList& ordem)
{
    static const QString desc = QStringLiteral(" desc");
    QStringList pieces;
    for (const QString& item : ordem) {
        // The test for desc has to come before the general case, since a descending item contains
        // a blank too. Razao Social desc becomes "Razao Social" desc, while Razao Social is quoted
        // whole.
        if (!item.contains(QLatin1Char(' ')))
            pieces << item;
        else if (item.endsWith(desc, Qt::CaseInsensitive))
            pieces << QLatin1Char('"') + item.chopped(desc.size()) + QStringLiteral("\" desc");
        else
            pieces << QLatin1Char('"') + item + QLatin1Char('"');
    }
    return pieces.join(QLatin1Char(','));
}

FilterStatement FilterStatement::compose(const QString& base, const QString& criterio,
                                         const QString& condicaoExtra, const QStringList& ordem)
{
    // Inside the view the base keeps its own where clause, and the conditions outside can name its
    // output columns, aliases included.
    const QString select = QStringLiteral("SELECT * FROM ( ") + base + QStringLiteral(") X");
    const QString where = condition(criterio, condicaoExtra).trimmed();
    const QString order = ordem.isEmpty()
                              ? QString()
                              : SearchDialog::kOrderByMarker + QStringLiteral(" order by ") + orderText(ordem);
    FilterStatement s;
    // The false term stands outside the parenthesised condition, so no OR in the criterion can
    // bring rows back.
    s.check = select
              + (where.isEmpty() ? QStringLiteral(" where 1 = 0")
                                 : QStringLiteral(" where ") + where + QStringLiteral(" and 1 = 0"))
              + order;
    s.result = select + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where) + order;
    return s;
}

QString FilterStatement::textLiteral(const QString& value)
{
    return QLatin1Char('\'') + doubledQuotes(value) + QLatin1Char('\'');
}

// One-digit days and months are accepted and padded: 5/3/2024 gives TO_DATE('05/03/2024',
// 'DD-MM-YYYY'), and 31/2/2024 gives nothing.
std::optional<QString> FilterStatement::dateLiteral(const QString& typed)
{
    const QDate date = QDate::fromString(typed.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral("', 'DD-MM-YYYY')");
}

QString FilterStatement::patternLiteral(const QString& text, const QString& before, const QString& after)
{
    return QLatin1Char('\'') + before + doubledQuotes(text.trimmed()) + after + QLatin1Char('\'');
}

} // namespace framework
