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

// Starts the peak resident size ("VmHWM:") again from the size now, so that one span's peak
// is not hidden by an earlier one's.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace bench
