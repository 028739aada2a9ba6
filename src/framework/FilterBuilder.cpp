/*
 * Keeps a list of strings in one line of text and restores it from there. commaText asks
 * needsQuotes which items would not survive bare, and fromCommaText undoes exactly that quoting,
 * so a list written by the one comes back unchanged from the other.
 */
#include "framework/FilterBuilder.h"


namespace framework {

namespace {

bool needsQuotes(const QString& item)
{
    // Without quotes an empty item at the end would vanish: "a," reads back as the single item a.
    if (item.isEmpty())
        return true;
    for (QChar c : item)
        if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    return false;
}

} // namespace

QString FilterBuilder::commaText(const QStringList& items)
{
    QStringList parts;
    // The loop variable is a copy because replace edits the string in place; say "hi" becomes "say
    // ""hi""".
    for (QString item : items)
        parts << (needsQuotes(item)
                      ? QLatin1Char('"') + item.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')
                      : item);
    return parts.join(QLatin1Char(','));
}

QStringList FilterBuilder::fromCommaText(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i] <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"'))
                        ++i;
                    else
                        break;
                }
                item += text[i];
            }
            // Steps over the closing quote. If none was found the item took the rest of the text
            // and i becomes n + 1, so later tests must stay i < n, not i != n.
            ++i;
        } else {
            while (i < n && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return items;
}

} // namespace framework
