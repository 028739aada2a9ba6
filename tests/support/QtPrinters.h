/*
 * Overloads that GoogleTest finds through the argument's type, which is why they stand in the
 * global namespace beside Qt's classes.
 */
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    // Each element is followed by a blank, the last too: {"a" "b" }.
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
// The type name tells apart values that print alike: 5 (int) against 5 (QString).
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("null") : v.toString().toStdString()) << " (" << v.typeName() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
