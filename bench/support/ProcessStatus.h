#pragma once

#include <QByteArray>
#include <QFile>

namespace bench {

// A figure of this process from /proc/self/status in KiB ("VmRSS:" resident now, "VmHWM:" its
// peak); 0 when it cannot be read.
inline long statusKiB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace bench
