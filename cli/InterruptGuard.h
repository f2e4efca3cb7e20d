// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGINT and SIGTERM during a transfer, turned into an orderly end. While a
// guard lives, either signal is only noted; the handler runs from the event
// loop that the transfer waits in, where the port and the progress bar can
// be put right, and is expected to end the program. A signal noted when no
// event loop ran any more is handled as the guard goes.
// Outside POSIX systems the guard does nothing.
class InterruptGuard : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(int signal)>;

    explicit InterruptGuard(Handler handler);
    ~InterruptGuard() override;
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

private:
    struct Signals;

    void handleNoted();

    Handler m_handler;
    std::unique_ptr<Signals> m_signals;
};
