// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
// After the Windows header, which it needs.
#include <psapi.h>
#endif

// What this process holds: read from /proc on Linux, asked of the system on
// Windows (memory only); -1 where it cannot be seen.
namespace ProcessFigures {

inline int openDescriptors()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    return fds.exists() ? int(fds.entryList(QDir::NoDotAndDotDot | QDir::System).size()) : -1;
}

inline qint64 residentKiB()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return qint64(counters.WorkingSetSize / 1024);
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4 : -1;
#endif
}

// The read and write calls this process has made, failed ones included
// (/proc/self/io); -1 where the system does not count them.
inline qint64 ioCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    qint64 calls = 0;
    int found = 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:") || line.startsWith("syscw:")) {
            calls += line.mid(6).trimmed().toLongLong();
            ++found;
        }
    }
    return found == 2 ? calls : -1;
}

} // namespace ProcessFigures
