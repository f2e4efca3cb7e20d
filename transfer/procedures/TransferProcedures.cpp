// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/procedures/TransferProcedures.h"

#include "protocol/SettingsFrames.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/procedures/TransferWait.h"

#include <QDateTime>

namespace {

// What every report says before the line is touched: what is done, where.
TransferReport reportOn(const TQCCom32 &com, TransferReport::Direction direction)
{
    TransferReport report;
    report.direction = direction;
    report.port = com.portLabel();
    report.device = com.systemDevice();
    return report;
}

// A sound answer's firmware and image, and the settings it holds.
void takeAnswer(const QByteArray &response, TransferReport &report)
{
    report.firmware = SettingsFrames::firmwareText(response);
    report.answerImage = QString::fromLatin1(SettingsFrames::imageText(response));
    if (report.direction == TransferReport::Direction::Read)
        report.settings = SequencerSettings::decodeAnswer(
            report.answerImage, &report.unusedTimeoutByte, &report.settingsProblem);
    else
        report.settings = SequencerSettings::decode(report.answerImage, &report.settingsProblem);
}

} // namespace

// Marks a transfer as running for as long as it is in scope, so the main
// window can refuse to close until it has ended.
class TransferProcedures::RunningFlag
{
public:
    explicit RunningFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    bool &m_flag;
};

TransferProcedures::TransferProcedures(TQCCom32 &com, TransferWait &wait, QObject *parent)
    : QObject(parent), m_com(com), m_wait(&wait)
{
}

void TransferProcedures::read()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    emit started(Direction::Read);
    TransferReport report = reportOn(m_com, Direction::Read);
    finish(report, readExchange(report));
}

void TransferProcedures::finish(TransferReport &report, Outcome outcome)
{
    report.outcome = outcome;
    report.time = QDateTime::currentDateTime();
    emit finished(report);
}

TransferProcedures::Outcome TransferProcedures::readExchange(TransferReport &report)
{
    if (!m_com.Open())
        return Outcome::PortWillNotOpen;
    m_com.Purge();
    m_com.Send(SettingsFrames::SettingsRequest);
    emit stepped();

    m_wait->wait(ReadAnswerWait);

    const QByteArray response = m_com.Receive();
    emit stepped();
    m_com.Send(SettingsFrames::RCommand);
    emit stepped();

    m_wait->wait(ReadAfterRWait);

    m_com.Close();
    emit stepped();

    // Only an answer the window can show is reported; anything else leaves
    // the settings exactly as they were.
    if (!SettingsFrames::isSoundForApplying(response))
        return Outcome::NoSoundAnswer;
    takeAnswer(response, report);
    return Outcome::Success;
}

void TransferProcedures::write(const SequencerSettings &settings)
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    emit started(Direction::Write);
    emit stepped();
    TransferReport report = reportOn(m_com, Direction::Write);
    finish(report, writeExchange(settings.encode(), report));
}

// The image text is the frame's: the settings leave as text only here.
TransferProcedures::Outcome TransferProcedures::writeExchange(const QString &imageText,
                                                              TransferReport &report)
{
    const QByteArray frame = SettingsFrames::buildWriteFrame(imageText.toLatin1());

    if (!m_com.Open())
        return Outcome::PortWillNotOpen;
    m_com.Send(frame);
    emit stepped();

    m_wait->wait(WriteStoreWait);

    m_com.Send(SettingsFrames::RCommand);
    emit stepped();

    m_wait->wait(WriteAfterRWait);

    m_com.Purge();
    m_com.Send(SettingsFrames::SettingsRequest);
    emit stepped();

    m_wait->wait(WriteAnswerWait);

    const QByteArray response = m_com.Receive();
    emit stepped();
    m_com.Send(SettingsFrames::RCommand);
    m_com.Close();

    if (!SettingsFrames::isWriteConfirmed(frame, response))
        return Outcome::WriteNotConfirmed;
    takeAnswer(response, report);
    return Outcome::Success;
}
