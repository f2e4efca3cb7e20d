// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptGuard.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> GuardedSignals = {SIGINT, SIGTERM};

// What the signal handler may touch: a flag and a pipe's write end.
volatile std::sig_atomic_t notedSignal = 0;
int wakeUpDescriptor = -1;

extern "C" void noteSignal(int signal)
{
    const int savedErrno = errno;
    notedSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUpDescriptor, &byte, 1);
    errno = savedErrno;
}

} // namespace

struct InterruptGuard::Signals
{
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, GuardedSignals.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;
};

InterruptGuard::InterruptGuard(Handler handler)
    : m_handler(std::move(handler)), m_signals(std::make_unique<Signals>())
{
    if (::pipe(m_signals->pipe.data()) != 0)
        return;
    for (const int end : m_signals->pipe) {
        ::fcntl(end, F_SETFL, O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    notedSignal = 0;
    wakeUpDescriptor = m_signals->pipe[1];
    m_signals->notifier =
        std::make_unique<QSocketNotifier>(m_signals->pipe[0], QSocketNotifier::Read);
    connect(m_signals->notifier.get(), &QSocketNotifier::activated, this,
            &InterruptGuard::handleNoted);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal cuts short go on where they were; the transfer is
    // ended from the event loop, not from inside them.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        ::sigaction(GuardedSignals[i], &action, &m_signals->previous[i]);
        // A signal ignored from the start (a background job of a script)
        // stays ignored.
        if (m_signals->previous[i].sa_handler == SIG_IGN)
            ::sigaction(GuardedSignals[i], &m_signals->previous[i], nullptr);
    }
}

InterruptGuard::~InterruptGuard()
{
    if (m_signals->pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i)
        ::sigaction(GuardedSignals[i], &m_signals->previous[i], nullptr);
    m_signals->notifier.reset();
    wakeUpDescriptor = -1;
    for (int &end : m_signals->pipe) {
        ::close(end);
        end = -1;
    }
    handleNoted();
}

void InterruptGuard::handleNoted()
{
    char bytes[16];
    while (m_signals->pipe[0] >= 0 && ::read(m_signals->pipe[0], bytes, sizeof bytes) > 0) {
    }
    const int signal = notedSignal;
    notedSignal = 0;
    if (signal != 0)
        m_handler(signal);
}
