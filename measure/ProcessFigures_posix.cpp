// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/ProcessFigures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <sys/resource.h>

int ProcessFigures::openDescriptors()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each entry is one open descriptor. Where there is no /proc, the result is -1.
    return fds.exists() ? int(fds.entryList(QDir::NoDotAndDotDot | QDir::System).size()) : -1;
}

qint64 ProcessFigures::residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // In statm, the second field is resident pages, counted here at 4 KiB each; 2500 pages give
    // 10000 KiB.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4 : -1;
}

qint64 ProcessFigures::ioCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    qint64 calls = 0;
    int found = 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:") || line.startsWith("syscw:")) {
            // mid(6) skips the six characters "syscr:" or "syscw:" before the number.
            calls += line.mid(6).trimmed().toLongLong();
            ++found;
        }
    }
    // Both counters must be found; otherwise the result is -1 rather than half a count.
    return found == 2 ? calls : -1;
}

double ProcessFigures::cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed separately. User 1 s 600000 µs plus system 0 s 500000 µs
    // gives 1 + 1.1 = 2.1 s.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
