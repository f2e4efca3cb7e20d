// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeUpPipe[2] = {-1, -1};

// May run between any two instructions of the program: writes one byte and
// leaves errno as it was. The pipe does not block, so a storm of signals
// that fills it loses bytes, never the process.
void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeUpPipe[1], &byte, 1);
    errno = savedErrno;
}

bool makeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

bool catchStopSignals()
{
    if (::pipe(wakeUpPipe) != 0 || !makeNonBlocking(wakeUpPipe[0]) ||
        !makeNonBlocking(wakeUpPipe[1]))
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return true;
}

void drainWakeUps()
{
    char bytes[256];
    while (::read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

// Without the pipe the signals keep their default action.
StopSignals::StopSignals()
{
    if (!catchStopSignals())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(wakeUpPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [] {
        drainWakeUps();
        QCoreApplication::quit();
    });
}

StopSignals::~StopSignals() = default;
