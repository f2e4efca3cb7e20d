// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

// The signals that ask a program to stop (SIGINT, SIGTERM and, where asked,
// SIGHUP), turned from the end of the process into an event: while a
// StopSignals lives, such a signal is only noted, and `stopped` is emitted
// from the event loop, where the program can put things right first. Code
// that runs without an event loop asks `takeNoted` at the points where
// stopping is still clean. A signal ignored from the start (a background
// job of a script) stays ignored; the actions before are back once the
// StopSignals goes. One at a time.
// The back end is the build's choice: StopSignals_posix.cpp, or
// StopSignals_none.cpp where no such signals are caught (a Windows console
// program ends at Ctrl+C, and the system closes what it held).
class StopSignals : public QObject
{
    Q_OBJECT

public:
    enum class Caught { InterruptAndTerminate, AlsoHangUp };

    explicit StopSignals(Caught caught = Caught::InterruptAndTerminate, QObject *parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The signal noted and not yet emitted, now taken; 0 when none.
    int takeNoted();

signals:
    void stopped(int signal);

private:
    struct Catcher;

    void emitNoted();

    std::unique_ptr<Catcher> m_catcher;
};
