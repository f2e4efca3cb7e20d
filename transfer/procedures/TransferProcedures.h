// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "transfer/procedures/TransferReport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class TQCCom32;
class TransferWait;

// The read and write transfers: one straight sequence each on the caller's
// thread, with the sequencer's fixed waits between the serial operations.
// They state what happens by signals and leave how it looks to whoever
// listens (the window, the console): started, a step done after each
// serial operation, and the report of how it ended, always last.
class TransferProcedures : public QObject
{
    Q_OBJECT

public:
    using Direction = TransferReport::Direction;
    using Outcome = TransferReport::Outcome;

    static constexpr int ReadAnswerWait = 5500;
    static constexpr int ReadAfterRWait = 1500;
    static constexpr int WriteStoreWait = 5500;
    static constexpr int WriteAfterRWait = 1500;
    static constexpr int WriteAnswerWait = 1000;
    // All a read's and a write's waits: what sets how long each takes.
    static constexpr int ReadWaits = ReadAnswerWait + ReadAfterRWait;
    static constexpr int WriteWaits = WriteStoreWait + WriteAfterRWait + WriteAnswerWait;
    // Serial operations after which a transfer reports a step.
    static constexpr int ReadSteps = 4;
    static constexpr int WriteSteps = 5;

    TransferProcedures(TQCCom32 &com, TransferWait &wait, QObject *parent = nullptr);

    void setWait(TransferWait &wait) { m_wait = &wait; }

    // Each does nothing while a transfer is running.
    void read();
    // Writes the settings and reads them back.
    void write(const SequencerSettings &settings);

    bool isRunning() const { return m_running; }

signals:
    void started(TransferProcedures::Direction direction);
    void stepped();
    // How the transfer ended and all it brought; for a sound answer the
    // settings the sequencer holds (a read) or reports having stored (a
    // write, the ones sent).
    void finished(const TransferReport &report);

private:
    class RunningFlag;

    Outcome readExchange(TransferReport &report);
    Outcome writeExchange(const QString &imageText, TransferReport &report);
    void finish(TransferReport &report, Outcome outcome);

    TQCCom32 &m_com;
    TransferWait *m_wait;
    bool m_running = false;
};
