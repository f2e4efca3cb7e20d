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

} // namespace ProcessFigures
