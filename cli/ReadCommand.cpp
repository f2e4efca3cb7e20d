// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli read [--port P] [-o FILE]
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/TransferCommand.h"
#include "protocol/PrintableText.h"
#include "storage/SettingsFile.h"

using CliText::Name;
using CliText::shown;

namespace {

class ReadCommand : public TransferCommand
{
public:
    explicit ReadCommand(Console &console)
        : TransferCommand(console,
                          {"read",
                           "read [--port P] [-o FILE]",
                           "read the sequencer's settings into a settings file (standard output "
                           "without -o)",
                           0,
                           false,
                           {&CommonOptions::Port, &CommonOptions::Output, &NoHistory}})
    {
    }
    int run(const Invocation &invocation) override { return read(invocation); }

private:
    int read(const Invocation &invocation);
};

int ReadCommand::read(const Invocation &invocation)
{
    // Seven seconds on the line are not spent for a file that cannot be kept.
    if (!invocation.output.isEmpty()) {
        if (const QString whyNot = SettingsFile::whyNotSaved(invocation.output); !whyNot.isEmpty())
            return fail(ExitCode::Other, whyNot);
    }
    // onPort chooses the named port and runs this lambda with the transfer; what the lambda
    // returns is the exit status.
    return onPort(invocation.port, [&](ConsoleTransfer &transfer) {
        // read carries out the whole exchange; any outcome but Success is turned into a message
        // and an exit code by reportFailure.
        const ConsoleTransfer::Outcome outcome = transfer.read();
        if (outcome != ConsoleTransfer::Outcome::Success)
            return reportFailure(transfer, outcome);
        const SettingsOrigin origin = *transfer.report().origin();
        // keep tests NoHistory itself; testing it here as well spares reading the history for the
        // description.
        if (!invocation.isSet(NoHistory))
            keep(invocation, transfer, origin, lastDescriptionOf(origin.port));
        if (invocation.output.isEmpty()) {
            // Without -o the settings go to standard output; the history entry is already kept by
            // then, so it stays in the history even if this output fails.
            m_out << SettingsFile::write(transfer.settings(), transfer.unusedTimeoutByte(), origin);
            if (!outputWritten())
                return int(ExitCode::Other);
        } else if (QString error;
                   !SettingsFile::save(invocation.output, transfer.settings(), &error,
                                       transfer.unusedTimeoutByte(), origin)) {
            // A failed save returns before the confirmation line, with the error that
            // SettingsFile::save gave.
            return fail(ExitCode::Other, error);
        }
        // The confirmation goes to standard error, so standard output carries only the settings
        // file.
        m_err << Name << ": read the settings from " << transfer.portLabel() << " (firmware "
              << PrintableText::fromFirmware(transfer.firmware().toLatin1()) << ")\n";
        return int(ExitCode::Success);
    });
}

} // namespace

std::unique_ptr<Command> Commands::read(Console &console)
{
    return std::make_unique<ReadCommand>(console);
}
