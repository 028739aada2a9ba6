#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace framework {

// The statements the filter dialog composes around a browse's base statement, and the
// literals its operator buttons write. Pure text work, no database.
struct FilterStatement {
    QString check;    // never returns rows ("1 = 0"): run to see whether the criterion holds
    QString result;   // what the browse opens

    // base wrapped as an inline view X, with the criterion and the extra condition ANDed (each
    // in parentheses, a blank one left out) and the chosen order behind the ordering marker.
    static FilterStatement compose(const QString& base, const QString& criterio,
                                   const QString& condicaoExtra, const QStringList& ordem);
    // The chosen order as the ORDER BY list: an ascending field bare, a descending one as its
    // name in double quotes followed by desc; an item with a blank in double quotes.
    static QString orderText(const QStringList& ordem);

    // A text value in single quotes, inner quotes doubled.
    static QString textLiteral(const QString& value);
    // A date typed as dd/mm/yyyy as the database reads it; nothing for an invalid date.
    static std::optional<QString> dateLiteral(const QString& typed);
    // A like pattern around the trimmed text: before and after are "%" or "".
    static QString patternLiteral(const QString& text, const QString& before, const QString& after);
};

} // namespace framework
