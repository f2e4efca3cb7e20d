// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX signals through a self-pipe: the handler notes the signal and writes
// one byte, which wakes the event loop.
#include "process/StopSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> StopSignalNumbers = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler may touch: a flag and the pipe's write end.
volatile std::sig_atomic_t notedSignal = 0;
volatile std::sig_atomic_t wakeUpDescriptor = -1;

// May run between any two instructions of the program: notes the signal,
// writes one byte and leaves errno as it was. The pipe does not block, so a
// storm of signals that fills it loses bytes, never the process.
extern "C" void noteSignal(int signal)
{
    const int savedErrno = errno;
    notedSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUpDescriptor, &byte, 1);
    errno = savedErrno;
}

bool makeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

struct StopSignals::Catcher
{
    std::array<int, 2> pipe{-1, -1};
    std::size_t caughtCount = 0;
    std::array<struct sigaction, StopSignalNumbers.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;

    bool openPipe()
    {
        if (::pipe(pipe.data()) != 0)
            return false;
        return makeNonBlocking(pipe[0]) && makeNonBlocking(pipe[1]);
    }

    void closePipe()
    {
        for (int &end : pipe) {
            if (end >= 0)
                ::close(end);
            end = -1;
        }
    }

    void drain() const
    {
        char bytes[256];
        while (pipe[0] >= 0 && ::read(pipe[0], bytes, sizeof bytes) > 0) {
        }
    }
};

// Without the pipe the signals keep the actions they had.
StopSignals::StopSignals(Caught caught, QObject *parent)
    : QObject(parent), m_catcher(std::make_unique<Catcher>())
{
    Catcher &catcher = *m_catcher;
    if (!catcher.openPipe()) {
        catcher.closePipe();
        return;
    }
    notedSignal = 0;
    wakeUpDescriptor = catcher.pipe[1];
    catcher.notifier = std::make_unique<QSocketNotifier>(catcher.pipe[0], QSocketNotifier::Read);
    connect(catcher.notifier.get(), &QSocketNotifier::activated, this, &StopSignals::emitNoted);

    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal cuts short go on where they were; the program stops
    // from the event loop or at its own points, not from inside them.
    action.sa_flags = SA_RESTART;
    catcher.caughtCount = caught == Caught::AlsoHangUp ? 3 : 2;
    for (std::size_t i = 0; i < catcher.caughtCount; ++i) {
        ::sigaction(StopSignalNumbers[i], &action, &catcher.previous[i]);
        if (catcher.previous[i].sa_handler == SIG_IGN)
            ::sigaction(StopSignalNumbers[i], &catcher.previous[i], nullptr);
    }
}

StopSignals::~StopSignals()
{
    Catcher &catcher = *m_catcher;
    if (catcher.pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < catcher.caughtCount; ++i)
        ::sigaction(StopSignalNumbers[i], &catcher.previous[i], nullptr);
    catcher.notifier.reset();
    wakeUpDescriptor = -1;
    catcher.closePipe();
}

int StopSignals::takeNoted()
{
    m_catcher->drain();
    const int signal = notedSignal;
    notedSignal = 0;
    return signal;
}

void StopSignals::emitNoted()
{
    if (const int signal = takeNoted(); signal != 0)
        emit stopped(signal);
}
