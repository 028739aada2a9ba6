/*
 * Lays out numbers and dates by Delphi masks. formatNumber cuts the mask into leading text,
 * placeholders and trailing text and builds the digits itself, while formatDateTime rewrites its
 * mask in Qt's notation and leaves the output to QDateTime.
 */
#include "db/DisplayFormat.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

QString formatNumber(double v, const QString& mask)
{
    // Only the part before the first ";" counts, so negative and zero values use it too.
    const QString section = mask.section(QLatin1Char(';'), 0, 0);
    const auto isPlaceholder = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
    };
    qsizetype first = 0, last = section.size() - 1;
    while (first < section.size() && !isPlaceholder(section[first]))
        ++first;
    while (last >= first && !isPlaceholder(section[last]))
        --last;
    if (first > last)
        return section;
    const auto literal = [](QString s) { return s.remove(QLatin1Char('"')).remove(QLatin1Char('\'')); };
    const QString core = section.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? core : core.left(point);
    const QString frac = point < 0 ? QString() : core.mid(point + 1);
    // Zeros set the least number of digits, and "#" after the point adds optional ones: #,##0.00
    // gives one whole digit or more and two decimals, 0.## none to two.
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const int minFrac = int(frac.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(frac.count(QLatin1Char('#')));

    QString digits = QString::number(std::fabs(v), 'f', maxFrac);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString fracPart = digits.section(QLatin1Char('.'), 1, 1);
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Without a "0" before the point a whole part of 0 vanishes: 0.5 under #.## shows as ,5.
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    // Working from the right keeps the remaining positions valid: 1234567 gets a dot at 4, then at
    // 1.
    if (whole.contains(QLatin1Char(',')))
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += QLatin1Char(',') + fracPart;
    // The sign is judged after rounding, so -0.001 under 0.00 shows 0,00.
    const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return literal(section.left(first)) + (negative ? QStringLiteral("-") : QString()) + out
           + literal(section.mid(last + 1));
}

QString formatDateTime(const QDateTime& v, const QString& mask)
{
    if (!v.isValid())
        return {};
    QString qt;
    bool afterHour = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i].toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == c)
            ++run;
        const QString token = QString(run, c);
        if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s') || c == QLatin1Char('z')) {
            qt += token;
        } else if (c == QLatin1Char('m')) {
            // Qt tells months (M) from minutes (m) by case: dd/mm becomes dd/MM, hh:mm becomes
            // HH:mm.
            qt += afterHour ? token : token.toUpper();
        } else if (c == QLatin1Char('n')) {
            qt += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            qt += QString(run, QLatin1Char('H'));
        } else if (c.isLetter()) {
            // Quoted, because Qt could read the letter as a format code.
            qt += QLatin1Char('\'') + mask.mid(i, run) + QLatin1Char('\'');
        } else {
            qt += mask.mid(i, run);
        }
        // Separators leave the flag alone, so it survives the ":" in hh:mm; the next letter other
        // than h clears it.
        if (c.isLetter())
            afterHour = c == QLatin1Char('h');
        i += run;
    }
    return v.toString(qt);
}

const QLocale& moduleLocale()
{
    static const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    return brazilian;
}

} // namespace db
