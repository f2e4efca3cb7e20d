// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptGuard.h"

InterruptGuard::InterruptGuard(Handler handler) : m_handler(std::move(handler))
{
    connect(&m_signals, &StopSignals::stopped, this, &InterruptGuard::stop);
}

InterruptGuard::~InterruptGuard()
{
    // A signal that was noted but never taken by the event loop still reaches the handler here,
    // unless the outcome was already decided.
    stopIfNoted();
}

void InterruptGuard::stopIfNoted()
{
    if (const int signal = m_signals.takeNoted(); signal != 0)
        stop(signal);
}

void InterruptGuard::outcomeDecided()
{
    m_decided = true;
}

void InterruptGuard::stop(int signal)
{
    // Every path to the handler passes through this test.
    if (!m_decided)
        m_handler(signal);
}
