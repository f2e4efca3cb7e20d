// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleTransfer.h"

#include "cli/InterruptGuard.h"
#include "cli/ProgressDisplay.h"
#include "protocol/SettingsImage.h"

namespace {

using Direction = TransferProcedures::Direction;

constexpr int ReadTime = TransferProcedures::ReadAnswerWait + TransferProcedures::ReadAfterRWait;
constexpr int WriteTime = TransferProcedures::WriteStoreWait + TransferProcedures::WriteAfterRWait +
                          TransferProcedures::WriteAnswerWait;

} // namespace

ConsoleTransfer::ConsoleTransfer(TransferWait &wait, ProgressDisplay *progress)
    : m_transfers(m_com, wait), m_progress(progress)
{
    m_com.setPrompt(this);
    QObject::connect(&m_transfers, &TransferProcedures::started, &m_transfers,
                     [this](Direction direction) { showProgress(direction); });
    QObject::connect(&m_transfers, &TransferProcedures::answered, &m_transfers,
                     [this](const QString &imageText, const QString &firmware) {
                         keepAnswer(imageText, firmware);
                     });
    QObject::connect(&m_transfers, &TransferProcedures::finished, &m_transfers,
                     [this](Outcome outcome) {
                         m_outcome = outcome;
                         if (m_progress)
                             m_progress->end();
                     });
}

void ConsoleTransfer::setPortNumber(int port)
{
    m_com.SetDeviceName(QString());
    m_com.SetPort(port);
}

void ConsoleTransfer::setDevice(const QString &device)
{
    m_com.SetDeviceName(device);
}

OpenFailurePrompt::Answer ConsoleTransfer::ask(const OpenFailure &failure)
{
    m_portFailed = true;
    m_openFailure = failure;
    return Answer::Abort;
}

void ConsoleTransfer::showProgress(Direction direction)
{
    if (!m_progress)
        return;
    if (direction == Direction::Read)
        m_progress->begin(QStringLiteral("Reading from ") + portLabel(), ReadTime);
    else
        m_progress->begin(QStringLiteral("Writing to ") + portLabel(), WriteTime);
}

void ConsoleTransfer::keepAnswer(const QString &imageText, const QString &firmware)
{
    m_answer = imageText;
    m_firmware = firmware;
}

ConsoleTransfer::Outcome ConsoleTransfer::run(const std::function<void()> &transfer)
{
    m_outcome = Outcome::NoSoundAnswer;
    m_portFailed = false;
    m_unusedTimeoutByte.reset();
    m_answer.clear();
    m_firmware.clear();
    m_messages.clear();
    if (m_interrupts)
        m_interrupts->stopIfNoted();
    m_begun = true;
    transfer();
    if (m_interrupts)
        m_interrupts->outcomeDecided();
    return m_outcome;
}

void ConsoleTransfer::abandon()
{
    m_com.Close();
    if (m_progress)
        m_progress->end();
}

ConsoleTransfer::Outcome ConsoleTransfer::read()
{
    m_writing = false;
    const Outcome outcome = run([this] { m_transfers.read(); });
    if (outcome != Outcome::Success)
        return outcome;
    const std::optional<SequencerSettings> settings =
        SequencerSettings::decodeAnswer(m_answer, &m_unusedTimeoutByte);
    if (!settings)
        return Outcome::NoSoundAnswer;
    // The answer goes into the value as an opened settings file goes into
    // the window: every setting, the timeout included.
    SettingsImage::applyCopy(*settings, m_panel, *this);
    m_settings = m_panel.settings();
    return outcome;
}

ConsoleTransfer::Outcome ConsoleTransfer::write(const SequencerSettings &settings)
{
    m_writing = true;
    m_panel.setSettings(settings);
    const Outcome outcome = run([this] { m_transfers.write(SettingsImage::gather(m_panel)); });
    if (outcome != Outcome::WriteNotConfirmed)
        m_settings = settings;
    return outcome;
}
