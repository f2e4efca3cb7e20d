// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/ports/OpenFailure.h"
#include "transfer/ports/OpenFailurePrompt.h"
#include "transfer/procedures/TransferProcedures.h"
#include "transfer/procedures/TransferReport.h"

#include <functional>
#include <optional>

class InterruptGuard;
class ProgressDisplay;
class TransferWait;

// The window's read and write transfers, unchanged, run for a console: the
// settings live in a value, the procedures' report becomes an outcome, and
// a port that will not open is given up at once, since there is nobody to
// answer Retry.
class ConsoleTransfer : private OpenFailurePrompt
{
public:
    using Outcome = TransferProcedures::Outcome;

    explicit ConsoleTransfer(TransferWait &wait, ProgressDisplay *progress = nullptr);

    void setPortNumber(int port);
    void setDevice(const QString &device);
    QString portLabel() const { return m_com.portLabel(); }
    // The device a transfer opens, as the history names the port.
    QString device() const { return m_com.systemDevice(); }

    // A signal noted before a transfer begins ends it with nothing sent; one
    // noted after its outcome is decided changes nothing.
    void setInterrupts(InterruptGuard *guard) { m_interrupts = guard; }

    Outcome read();
    Outcome write(const SequencerSettings &settings);

    // For an interrupted transfer: closes the port and ends the progress
    // bar's line. True when the transfer was a write whose frame had gone
    // out (the port opened: the frame is sent at once, before any wait).
    void abandon();
    bool frameMayHaveGoneOut() const { return m_writing && m_begun && !m_portFailed; }
    // False until a transfer begins: nothing has been sent.
    bool hasBegun() const { return m_begun; }

    // After a successful read: the settings exactly as the sequencer
    // reported them. After a successful write: what it stored.
    const SequencerSettings &settings() const { return m_settings; }
    QString firmware() const { return m_report.firmware; }
    // After a successful read with the timeout tone off: the timeout byte
    // the sequencer reported when it is none of the timeouts (the settings
    // then hold the default timeout).
    std::optional<int> unusedTimeoutByte() const { return m_report.unusedTimeoutByte; }
    // All the last transfer ended with (its origin for the files).
    const TransferReport &report() const { return m_report; }
    // Why the port would not open.
    const OpenFailure &openFailure() const { return m_openFailure; }

private:
    Outcome run(const std::function<void()> &transfer);
    void showProgress(TransferProcedures::Direction direction);

    // OpenFailurePrompt
    Answer ask(const OpenFailure &failure) override;

    TQCCom32 m_com;
    TransferProcedures m_transfers;
    ProgressDisplay *m_progress;
    SequencerSettings m_settings;
    TransferReport m_report;
    OpenFailure m_openFailure;
    InterruptGuard *m_interrupts = nullptr;
    bool m_begun = false;
    bool m_portFailed = false;
    bool m_writing = false;
};
