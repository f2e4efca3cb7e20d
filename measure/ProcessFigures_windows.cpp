// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/ProcessFigures.h"

#include <qt_windows.h>
// After the Windows header, which it needs.
#include <psapi.h>

int ProcessFigures::openDescriptors()
{
    // No /proc here, so open descriptors cannot be seen.
    return -1;
}

qint64 ProcessFigures::residentKiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    // The API needs cb set to the size of the structure.
    counters.cb = sizeof(counters);
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    // The working set is given in bytes; dividing by 1024 gives KiB.
    return qint64(counters.WorkingSetSize / 1024);
}

qint64 ProcessFigures::ioCalls()
{
    return -1;
}

double ProcessFigures::cpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME &t) {
        // The high and low 32-bit halves join into one 64-bit tick count. At 1e7 ticks a second,
        // 25000000 ticks give 2.5 s.
        return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return double(ticks(kernel) + ticks(user)) / 1e7; // 100 ns ticks
}
