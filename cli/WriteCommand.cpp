// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli write FILE [--port P] [--dry-run] [--force]
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/TransferCommand.h"
#include "protocol/PrintableText.h"
#include "protocol/SwitchingCheck.h"
#include "storage/SettingsFile.h"

using CliText::Name;
using CliText::shown;
using CliText::shownTime;

namespace {

// Every write also shows its hot switches and changes. A dry run therefore stops only after the
// hot-switch refusal, so it still fails with ExitCode::HotSwitch when --force is not given.
const CommandOption DryRun{{QStringLiteral("dry-run")},
                           QString(),
                           QStringLiteral("write: show what it would change, and send nothing")};

const CommandOption Force{
    {QStringLiteral("force")},
    QString(),
    QStringLiteral("write: write settings even though they switch an output hot")};

class WriteCommand : public TransferCommand
{
public:
    explicit WriteCommand(Console &console)
        : TransferCommand(console,
                          {"write",
                           "write FILE [--port P]",
                           "write a settings file to the sequencer and check it by reading the "
                           "settings back",
                           1,
                           true,
                           {&CommonOptions::Port, &DryRun, &Force, &NoHistory},
                           {&DryRun, &Force, &NoHistory}})
    {
    }
    int run(const Invocation &invocation) override { return write(invocation); }

private:
    int write(const Invocation &invocation);
    // What a write to the transfer's port changes against the last state
    // kept of it, on standard output.
    void printChangesToCome(const ConsoleTransfer &transfer, const SequencerSettings &settings);
};

// All the work runs inside the onPort callback, and the callback's return value is the exit code.
// The steps run in a fixed order: load the file, find the hot switches, print them and the changes
// to come, refuse or stop for a dry run, and only then send. Nothing reaches the sequencer before
// every check has passed.
int WriteCommand::write(const Invocation &invocation)
{
    const QString &file = invocation.arguments[0];
    return onPort(invocation.port, [&](ConsoleTransfer &transfer) {
        const SettingsFile::Parsed parsed = SettingsFile::load(file);
        // A file that cannot be loaded ends the command with ExitCode::BadUsageOrFile, naming the
        // file and the refusal, before anything is checked or sent.
        if (!parsed.settings)
            return fail(ExitCode::BadUsageOrFile,
                        shown(file) + QStringLiteral(": ") + parsed.refusal.message());
        // The hot switches come from the settings together with the file's own description.
        const QStringList hotSwitches =
            SwitchingCheck::of(*parsed.settings, parsed.description).hotSwitches();
        printHotSwitches(hotSwitches);
        printChangesToCome(transfer, *parsed.settings);
        // If outputWritten reports false after the listings, the command stops with
        // ExitCode::Other, and no refusal or transfer follows.
        if (!outputWritten())
            return int(ExitCode::Other);
        // A dry run says what the write would do, the refusal too.
        if (!hotSwitches.isEmpty() && !invocation.isSet(Force))
            return fail(ExitCode::HotSwitch,
                        QStringLiteral("%1 switches an output hot; nothing was sent (--force "
                                       "writes it anyway)")
                            .arg(shown(file)));
        // This is reached only when there are no hot switches or --force is set. So --dry-run with
        // --force returns Success without sending anything.
        if (invocation.isSet(DryRun))
            return int(ExitCode::Success);
        // Any outcome other than Success is turned into the exit code by reportFailure, and no
        // history is kept.
        const ConsoleTransfer::Outcome outcome = transfer.write(*parsed.settings);
        if (outcome != ConsoleTransfer::Outcome::Success)
            return reportFailure(transfer, outcome);
        const SettingsOrigin origin = *transfer.report().origin();
        // The description is the station's: a file that says none (one made
        // before there were descriptions) leaves the port's last one kept.
        if (!invocation.isSet(NoHistory))
            keep(invocation, transfer, origin,
                 parsed.description.isEmpty() ? lastDescriptionOf(origin.port)
                                              : parsed.description);
        // The success note goes to m_err. Standard output is left holding only the listings
        // printed before the transfer. The firmware text is passed as Latin-1 bytes through
        // PrintableText::fromFirmware.
        m_err << Name << ": wrote the settings to " << transfer.portLabel()
              << " and read them back (firmware "
              << PrintableText::fromFirmware(transfer.firmware().toLatin1()) << ")\n";
        return int(ExitCode::Success);
    });
}

// Nothing is said with the history turned off: it knows nothing then.
void WriteCommand::printChangesToCome(const ConsoleTransfer &transfer,
                                      const SequencerSettings &settings)
{
    // With no history from the environment, nothing at all is printed, not even the "no earlier
    // state" line.
    const std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        return;
    // Entries are matched by the port name derived from the transfer's device.
    const QString port = SettingsOrigin::portName(transfer.device());
    const std::optional<TransferHistory::Entry> last =
        TransferHistory::latestFor(history->entries(), port);
    if (!last) {
        m_out << "no earlier state of this port is known\n";
        return;
    }
    // Each change is printed on its own line, indented two spaces. An empty list prints the single
    // line "no setting changes" instead, under the same heading.
    const QStringList changes = SettingsFile::changes(last->settings, settings);
    m_out << "Against the last state kept of " << port << " (" << last->origin.transferWord() << ' '
          << shownTime(last->origin.time) << "):\n";
    if (changes.isEmpty())
        m_out << "  no setting changes\n";
    for (const QString &change : changes)
        m_out << "  " << change << '\n';
}

} // namespace

std::unique_ptr<Command> Commands::write(Console &console)
{
    return std::make_unique<WriteCommand>(console);
}
