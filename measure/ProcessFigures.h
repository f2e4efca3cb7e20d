// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What this process holds and has spent, for the benchmark and the tests
// that watch resources: read from /proc where the system has one, asked of
// the system on Windows (memory and CPU only); -1 where it cannot be seen.
namespace ProcessFigures {

int openDescriptors();
qint64 residentKiB();
// The read and write calls this process has made, failed ones included
// (/proc/self/io); -1 where the system does not count them.
qint64 ioCalls();
// User and system CPU time spent so far, in seconds.
double cpuSeconds();

} // namespace ProcessFigures
