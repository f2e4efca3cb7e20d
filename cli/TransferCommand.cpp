// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TransferCommand.h"

#include "cli/ExitCode.h"
#include "cli/InterruptGuard.h"
#include "cli/ProgressDisplay.h"
#include "storage/TransferHistory.h"
#include "transfer/line/SerialLog.h"
#include "transfer/procedures/EventLoopWait.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

using CliText::Name;

const CommandOption TransferCommand::NoHistory{
    {QStringLiteral("no-history")},
    QString(),
    QStringLiteral("read, write: keep no copy of this transfer")};

int TransferCommand::reportFailure(const ConsoleTransfer &transfer,
                                   ConsoleTransfer::Outcome outcome)
{
    switch (outcome) {
    // Success yields its exit code with no message.
    case ConsoleTransfer::Outcome::Success:
        return ExitCode::Success;
    case ConsoleTransfer::Outcome::PortWillNotOpen:
        return fail(ExitCode::PortWillNotOpen, transfer.openFailure().message());
    case ConsoleTransfer::Outcome::NoSoundAnswer:
        return fail(ExitCode::NoSoundAnswer,
                    QStringLiteral("no valid answer from the sequencer on %1; check its power, "
                                   "the RS-232 connections and the port")
                        .arg(transfer.portLabel()));
    // WriteNotConfirmed leaves the switch, so its message comes after it and every path returns.
    case ConsoleTransfer::Outcome::WriteNotConfirmed:
        break;
    }
    return fail(ExitCode::WriteNotConfirmed,
                QStringLiteral("the write to %1 was not confirmed: the sequencer did not report "
                               "the written settings back; check its power, the RS-232 "
                               "connections and the port")
                    .arg(transfer.portLabel()));
}

int TransferCommand::onPort(const QString &port,
                            const std::function<int(ConsoleTransfer &)> &command)
{
    EventLoopWait wait;
    // Progress is drawn on standard error, which leaves standard output for data such as a
    // settings file.
    ProgressDisplay progress(stderr);
    ConsoleTransfer transfer(wait, &progress);
    // A port that cannot be chosen ends the command here, before any guard is set up.
    if (!choosePort(transfer, port))
        return ExitCode::BadUsageOrFile;
    // The guard is declared after transfer, so it is destroyed before it; its destructor may still
    // run this handler, which uses transfer and the streams.
    InterruptGuard interrupts([&](int signal) { endInterrupted(transfer, signal); });
    transfer.setInterrupts(&interrupts);
    const int status = command(transfer);
    // The last line is out while the guard stands: a signal as it is
    // written changes no outcome.
    m_err.flush();
    return status;
}

void TransferCommand::endInterrupted(ConsoleTransfer &transfer, int signal)
{
    // The transfer is abandoned first; hasBegun and frameMayHaveGoneOut then pick which of three
    // lines tells what the port saw.
    transfer.abandon();
    // _Exit below runs no destructors and flushes no streams, so m_out, m_err and every C stream,
    // the progress bar's included, are flushed by hand first.
    m_out.flush();
    if (!transfer.hasBegun())
        m_err << Name << ": interrupted; nothing was sent to " << transfer.portLabel() << '\n';
    else if (transfer.frameMayHaveGoneOut())
        m_err << Name << ": interrupted after the settings were sent to " << transfer.portLabel()
              << "; the sequencer may already hold the new settings\n";
    else
        m_err << Name << ": interrupted; " << transfer.portLabel() << " is closed\n";
    m_err.flush();
    std::fflush(nullptr);
    // The transfer stands in the middle of its waits: nothing on the stack
    // below is to be finished.
    std::_Exit(ExitCode::interruptedBy(signal));
}

StationDescription TransferCommand::lastDescriptionOf(const QString &port)
{
    // If there is no history from the environment, or no entry for this port, the description is
    // empty.
    const std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        return {};
    const std::optional<TransferHistory::Entry> last =
        TransferHistory::latestFor(history->entries(), port, TransferHistory::Unwritten::Included);
    return last ? last->description : StationDescription();
}

void TransferCommand::keep(const Invocation &invocation, const ConsoleTransfer &transfer,
                           const SettingsOrigin &origin, const StationDescription &description)
{
    if (invocation.isSet(NoHistory))
        return;
    std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    // Without a history from the environment, nothing is kept and nothing is said.
    if (!history)
        return;
    QString error;
    const bool kept = history->keep(transfer.settings(), origin, transfer.unusedTimeoutByte(),
                                    &error, description);
    // With an empty error nothing is said, whatever keep returned.
    if (error.isEmpty())
        return;
    // The error also goes to the serial trace; on standard error it reads as a warning if the
    // entry was kept and as a failure if it was not.
    qCDebug(lcSerial) << "history:" << error;
    if (kept)
        m_err << Name << ": the " << origin.transferWord() << " was kept in the history, " << error
              << '\n';
    else
        m_err << Name << ": the " << origin.transferWord()
              << " was not kept in the history: " << error << '\n';
    m_err.flush();
}
