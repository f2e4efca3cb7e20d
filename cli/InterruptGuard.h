// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "process/StopSignals.h"

#include <QObject>

#include <functional>

// SIGINT and SIGTERM during a transfer, turned into an orderly end. While a
// guard lives, either signal is only noted; the handler, which is expected
// to end the program, runs from the event loop that the transfer waits in,
// where the port and the progress bar can be put right, or at once where
// the transfer is about to begin. Once the transfer's outcome is decided
// it stands: a signal noted after that is let go, and what follows (the
// file, the history) is finished. A signal noted before any transfer began
// is handled as the guard goes.
class InterruptGuard : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(int signal)>;

    explicit InterruptGuard(Handler handler);
    ~InterruptGuard() override;
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    // Just before the first byte: a signal noted so far ends the program
    // with nothing sent.
    void stopIfNoted();
    // The transfer's outcome is decided: no signal changes it any more.
    void outcomeDecided();

private:
    void stop(int signal);

    Handler m_handler;
    StopSignals m_signals;
    bool m_decided = false;
};
