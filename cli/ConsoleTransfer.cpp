// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleTransfer.h"

#include "cli/InterruptGuard.h"
#include "cli/ProgressDisplay.h"

namespace {

using Direction = TransferProcedures::Direction;

// The sums of each direction's procedure waits are handed to the progress display as the expected
// length of a read or a write.
constexpr int ReadTime = TransferProcedures::ReadAnswerWait + TransferProcedures::ReadAfterRWait;
constexpr int WriteTime = TransferProcedures::WriteStoreWait + TransferProcedures::WriteAfterRWait +
                          TransferProcedures::WriteAnswerWait;

} // namespace

// m_com is declared before m_transfers, so it exists when the procedures are built on it; the
// lambdas use m_transfers as context, so they are disconnected when it is destroyed.
ConsoleTransfer::ConsoleTransfer(TransferWait &wait, ProgressDisplay *progress)
    : m_transfers(m_com, wait), m_progress(progress)
{
    // Open failures come to ask below, which never offers a retry.
    m_com.setPrompt(this);
    QObject::connect(&m_transfers, &TransferProcedures::started, &m_transfers,
                     [this](Direction direction) { showProgress(direction); });
    QObject::connect(&m_transfers, &TransferProcedures::finished, &m_transfers,
                     [this](const TransferReport &report) {
                         // run returns the outcome held in this report, which it resets before
                         // each transfer, so a transfer that never finishes leaves a default
                         // report's outcome.
                         m_report = report;
                         if (m_progress)
                             m_progress->end();
                     });
}

void ConsoleTransfer::setPortNumber(int port)
{
    // The device name is cleared so a number replaces a device chosen earlier.
    m_com.SetDeviceName(QString());
    m_com.SetPort(port);
}

void ConsoleTransfer::setDevice(const QString &device)
{
    m_com.SetDeviceName(device);
}

// Recording the failure makes frameMayHaveGoneOut false and keeps the reason for openFailure;
// Abort ends the transfer at once.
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

// The interrupt guard may stop things before anything is sent; m_begun is set only after that, and
// outcomeDecided afterwards makes later signals change nothing.
ConsoleTransfer::Outcome ConsoleTransfer::run(const std::function<void()> &transfer)
{
    m_report = TransferReport();
    m_portFailed = false;
    if (m_interrupts)
        m_interrupts->stopIfNoted();
    m_begun = true;
    transfer();
    if (m_interrupts)
        m_interrupts->outcomeDecided();
    return m_report.outcome;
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
    // On failure m_settings keeps whatever an earlier transfer left.
    if (outcome != Outcome::Success)
        return outcome;
    // Every setting of the answer, the timeout included, as an opened
    // settings file holds them; an answer the window could apply but that
    // holds no settings is no answer here.
    if (!m_report.settings)
        return Outcome::NoSoundAnswer;
    m_settings = *m_report.settings;
    return outcome;
}

ConsoleTransfer::Outcome ConsoleTransfer::write(const SequencerSettings &settings)
{
    m_writing = true;
    const Outcome outcome = run([this, &settings] { m_transfers.write(settings); });
    // Every outcome except WriteNotConfirmed replaces m_settings with the settings given.
    if (outcome != Outcome::WriteNotConfirmed)
        m_settings = settings;
    return outcome;
}
