// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class TQCCom32;
class TransferWait;

// The read and write transfers: one straight sequence each on the caller's
// thread, with the sequencer's fixed waits between the serial operations.
// They state what happens by signals and leave how it looks to whoever
// listens (the window, the console): started, a step done after each
// serial operation, the answer when it is sound, and the outcome, always
// last.
class TransferProcedures : public QObject
{
    Q_OBJECT

public:
    enum class Direction { Read, Write };
    Q_ENUM(Direction)
    enum class Outcome { Success, PortWillNotOpen, NoSoundAnswer, WriteNotConfirmed };
    Q_ENUM(Outcome)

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
    // Writes the settings of an image text and reads them back.
    void write(const QString &imageText);

    bool isRunning() const { return m_running; }

signals:
    void started(TransferProcedures::Direction direction);
    void stepped();
    // The sequencer's sound answer: for a read the settings it holds, for a
    // write the settings it reports having stored, which are the ones sent.
    // Comes before finished(Success) and only then.
    void answered(const QString &imageText, const QString &firmware);
    void finished(TransferProcedures::Outcome outcome);

private:
    class RunningFlag;

    Outcome readExchange();
    Outcome writeExchange(const QString &imageText);

    TQCCom32 &m_com;
    TransferWait *m_wait;
    bool m_running = false;
};
