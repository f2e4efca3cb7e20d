// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/MessageSink.h"
#include "protocol/SequencerSettings.h"
#include "protocol/SettingsValuePanel.h"
#include "transfer/OpenFailure.h"
#include "transfer/OpenFailurePrompt.h"
#include "transfer/TQCCom32.h"
#include "transfer/TransferProcedures.h"

#include <QStringList>

#include <functional>
#include <optional>

class InterruptGuard;
class ProgressDisplay;
class TransferWait;

// The window's read and write transfers, unchanged, run for a console: the
// settings live in a value, what the procedures state becomes an outcome,
// and a port that will not open is given up at once, since there is nobody
// to answer Retry.
class ConsoleTransfer : private MessageSink, private OpenFailurePrompt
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
    QString firmware() const { return m_firmware; }
    // After a successful read with the timeout tone off: the timeout byte
    // the sequencer reported when it is none of the timeouts (the settings
    // then hold the default timeout).
    std::optional<int> unusedTimeoutByte() const { return m_unusedTimeoutByte; }
    // Why the port would not open.
    const OpenFailure &openFailure() const { return m_openFailure; }
    // Messages the transfer would have shown in a box.
    const QStringList &messages() const { return m_messages; }

private:
    Outcome run(const std::function<void()> &transfer);
    void showProgress(TransferProcedures::Direction direction);
    void keepAnswer(const QString &imageText, const QString &firmware);

    // MessageSink
    void showMessage(const QString &text) override { m_messages << text; }

    // OpenFailurePrompt
    Answer ask(const OpenFailure &failure) override;

    TQCCom32 m_com;
    SettingsValuePanel m_panel;
    TransferProcedures m_transfers;
    ProgressDisplay *m_progress;
    SequencerSettings m_settings;
    QString m_answer;
    QString m_firmware;
    Outcome m_outcome = Outcome::NoSoundAnswer;
    std::optional<int> m_unusedTimeoutByte;
    OpenFailure m_openFailure;
    InterruptGuard *m_interrupts = nullptr;
    bool m_begun = false;
    bool m_portFailed = false;
    bool m_writing = false;
    QStringList m_messages;
};
