#include "ConsoleTransfer.h"

#include "ProgressDisplay.h"
#include "SettingsFrames.h"

namespace {

constexpr int ReadTime = TransferProcedures::ReadAnswerWait + TransferProcedures::ReadAfterRWait;
constexpr int WriteTime = TransferProcedures::WriteStoreWait + TransferProcedures::WriteAfterRWait +
                          TransferProcedures::WriteAnswerWait;

} // namespace

ConsoleTransfer::ConsoleTransfer(TransferWait &wait, ProgressDisplay *progress)
    : m_transfers(m_com, *this, wait), m_progress(progress)
{
    m_com.setPrompt(this);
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

ConsoleTransfer::Outcome ConsoleTransfer::run(void (TransferProcedures::*procedure)(),
                                              const QString &label, int expected)
{
    m_portFailed = false;
    m_writing = procedure == &TransferProcedures::write;
    m_succeeded = false;
    m_firmware.clear();
    m_messages.clear();
    if (m_progress)
        m_progress->begin(label, expected);
    (m_transfers.*procedure)();
    if (m_progress)
        m_progress->end();
    if (m_portFailed)
        return Outcome::PortWillNotOpen;
    return m_succeeded ? Outcome::Success : Outcome::NoSoundAnswer;
}

void ConsoleTransfer::abandon()
{
    m_com.Close();
    if (m_progress)
        m_progress->end();
}

ConsoleTransfer::Outcome ConsoleTransfer::read()
{
    const Outcome outcome =
        run(&TransferProcedures::read, QStringLiteral("Reading from ") + portLabel(), ReadTime);
    if (outcome != Outcome::Success)
        return outcome;
    // The window's read leaves the timeout list alone while the timeout
    // tone is off; a copy of the settings must keep the sequencer's value,
    // so the settings come from the sound answer itself.
    const QByteArray image = SettingsFrames::imageText(m_transfers.response());
    const std::optional<SequencerSettings> settings =
        SequencerSettings::decodeAnswer(QString::fromLatin1(image), &m_unusedTimeoutByte);
    if (!settings)
        return Outcome::NoSoundAnswer;
    m_settings = *settings;
    return outcome;
}

ConsoleTransfer::Outcome ConsoleTransfer::write(const SequencerSettings &settings)
{
    m_panel.setSettings(settings);
    const Outcome outcome =
        run(&TransferProcedures::write, QStringLiteral("Writing to ") + portLabel(), WriteTime);
    if (outcome == Outcome::NoSoundAnswer)
        return Outcome::WriteNotConfirmed;
    m_settings = settings;
    return outcome;
}
