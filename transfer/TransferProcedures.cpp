/*
 * Runs the read and write settings transfers over the serial port and reports their progress to
 * the host's windows. Each transfer sets the progress step and status, disables the main window,
 * opens the port, alternates sends with TransferWait pauses, receives once and closes. A read
 * applies the answer only if SettingsFrames finds it fit, and a write succeeds only if the
 * read-back answer confirms its frame. RunningFlag keeps a second transfer from starting inside a
 * running one.
 */
#include "TransferProcedures.h"

#include "SettingsFrames.h"
#include "SettingsImage.h"
#include "TQCCom32.h"
#include "TransferHost.h"
#include "TransferWait.h"

namespace {

const QString ReadInProgress = QStringLiteral("In Progress ");
const QString WriteInProgress = QStringLiteral(" In Progress ");
const QString Success = QStringLiteral(" Success ");
const QString Failure = QStringLiteral(" Failure ");
const QString UnknownFirmware = QStringLiteral(" Unknown ");

// Read advances four times after begin (4 × 20 = 80) and write five times (5 × 17 = 85) before the
// bar is filled.
constexpr int ReadProgressStep = 20;
constexpr int WriteProgressStep = 17;

} // namespace

// Marks a transfer as running for as long as it is in scope, so the main
// window can refuse to close until it has ended.
class TransferProcedures::RunningFlag
{
public:
    // The destructor clears the flag on every exit, early failure returns included; copying is
    // deleted so only one object resets it.
    explicit RunningFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    bool &m_flag;
};

TransferProcedures::TransferProcedures(TQCCom32 &com, TransferHost &host, TransferWait &wait)
    : m_com(com), m_host(host), m_wait(&wait)
{
}

void TransferProcedures::begin(const QString &status, int step,
                               TransferHost::Confirmation confirmation)
{
    m_host.setProgressStep(step);
    m_host.setStatus(status, TransferHost::Status::InProgress);
    m_host.hideConfirmation(confirmation);
    // The status is set and painted before the window is disabled and the port is touched.
    m_host.repaintMainWindow();
    m_host.setMainWindowEnabled(false);
}

void TransferProcedures::read()
{
    // A call made while a transfer is running does nothing.
    if (m_running)
        return;
    RunningFlag running(m_running);
    m_response.clear();
    begin(ReadInProgress, ReadProgressStep, TransferHost::Confirmation::Read);

    if (!m_com.Open()) {
        failRead();
        return;
    }
    // Bytes already waiting are dropped, so the answer received is only what follows the request.
    m_com.Purge();
    m_com.Send(SettingsFrames::SettingsRequest);
    m_host.stepProgress();

    m_wait->wait(ReadAnswerWait);

    m_response = m_com.Receive();
    m_host.stepProgress();
    m_com.Send(SettingsFrames::RCommand);
    m_host.stepProgress();

    m_wait->wait(ReadAfterRWait);

    m_com.Close();
    m_host.stepProgress();

    // Only an answer the window can show is applied; anything else leaves
    // the settings exactly as they were.
    if (!SettingsFrames::isSoundForApplying(m_response)) {
        failRead();
        return;
    }
    // Latin-1 maps each byte of the answer to exactly one character.
    const QString image = QString::fromLatin1(SettingsFrames::imageText(m_response));
    const QString firmware = SettingsFrames::firmwareText(m_response);
    SettingsImage::apply(image, m_host.settingsPanel(), m_host.messageSink(),
                         [&] { m_host.setFirmwareText(firmware); });
    m_host.showSuccessWindow();
    m_host.setStatus(Success, TransferHost::Status::Success);
    m_host.fillProgress();
}

// Unlike finishWrite, a failed read leaves the progress bar where it stopped instead of filling
// it.
void TransferProcedures::failRead()
{
    m_host.showErrorWindow();
    m_host.setStatus(Failure, TransferHost::Status::Failure);
    m_host.setFirmwareText(UnknownFirmware);
}

void TransferProcedures::write()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    m_response.clear();
    begin(WriteInProgress, WriteProgressStep, TransferHost::Confirmation::Write);
    m_host.stepProgress();

    // toLatin1 turns characters outside Latin-1 into '?' before the frame is built.
    m_frame =
        SettingsFrames::buildWriteFrame(SettingsImage::gather(m_host.settingsPanel()).toLatin1());

    if (!m_com.Open()) {
        finishWrite(false);
        return;
    }
    m_com.Send(m_frame);
    m_host.stepProgress();

    m_wait->wait(WriteStoreWait);

    m_com.Send(SettingsFrames::RCommand);
    m_host.stepProgress();

    m_wait->wait(WriteAfterRWait);

    // Drops whatever came back after the frame and the R command, so only the settings answer is
    // compared.
    m_com.Purge();
    m_com.Send(SettingsFrames::SettingsRequest);
    m_host.stepProgress();

    m_wait->wait(WriteAnswerWait);

    m_response = m_com.Receive();
    m_host.stepProgress();
    m_com.Send(SettingsFrames::RCommand);
    m_com.Close();

    finishWrite(SettingsFrames::isWriteConfirmed(m_frame, m_response));
}

void TransferProcedures::finishWrite(bool confirmed)
{
    if (confirmed) {
        m_host.setFirmwareText(SettingsFrames::firmwareText(m_response));
        m_host.showSuccessWindow();
        m_host.setStatus(Success, TransferHost::Status::Success);
    } else {
        m_host.showErrorWindow();
        m_host.setStatus(Failure, TransferHost::Status::Failure);
        m_host.setFirmwareText(UnknownFirmware);
    }
    m_host.fillProgress();
}
