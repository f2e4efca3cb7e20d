// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli history [--port P] [--folder] and history show N: the reads
// and writes kept.
#include "cli/Commands.h"
#include "cli/ConsoleTransfer.h"
#include "cli/ExitCode.h"
#include "storage/PortIdentity.h"
#include "storage/SettingsFile.h"
#include "transfer/procedures/EventLoopWait.h"

using CliText::shown;
using CliText::shownTime;

namespace {

// An empty value name makes this a switch; only history declares it and brings its help entry.
const CommandOption Folder{{QStringLiteral("folder")},
                           QString(),
                           QStringLiteral("history: show the folder the transfers are kept in")};

class HistoryCommand : public Command
{
public:
    // No arguments; it takes --port and --folder, and explains only --folder, since --port is
    // common.
    explicit HistoryCommand(Console &console)
        : Command(console, {"history",
                            "history [--port P]",
                            "the reads and writes kept, newest first, each with the settings it "
                            "changed (--folder: where they are kept)",
                            0,
                            false,
                            {&CommonOptions::Port, &Folder},
                            {&Folder}})
    {
    }
    int run(const Invocation &invocation) override { return history(invocation); }

private:
    int history(const Invocation &invocation);
};

class HistoryShowCommand : public Command
{
public:
    // The name holds a space, and its one argument is a number or a kept file's name, not a path,
    // so takesFiles is false; it takes no options.
    explicit HistoryShowCommand(Console &console)
        : Command(console, {"history show",
                            "history show N|NAME",
                            "kept transfer N (counted back from the newest) or NAME (its file's "
                            "name, which never changes) as show shows it; trseq-cli write of its "
                            "file restores it",
                            1,
                            false,
                            {}})
    {
    }
    int run(const Invocation &invocation) override { return historyShow(invocation); }

private:
    int historyShow(const Invocation &invocation);
};

// A turned-off history ends with status Other; --folder prints the folder and ends before any port
// is looked at; otherwise the entries are listed, optionally for one port only.
int HistoryCommand::history(const Invocation &invocation)
{
    const std::optional<TransferHistory> history = historyOrSay();
    if (!history)
        return ExitCode::Other;
    if (invocation.isSet(Folder)) {
        m_out << shown(history->folder()) << '\n';
        return ExitCode::Success;
    }
    QString port;
    // Only a port given on the command line filters the listing; portGiven decides, not whether
    // port holds text from the environment.
    if (invocation.portGiven) {
        // The transfer is built only to turn the port text into the device name the history
        // records; nothing is opened or sent, so the wait goes unused.
        EventLoopWait unused;
        ConsoleTransfer naming(unused);
        if (!choosePort(naming, invocation.port))
            return ExitCode::BadUsageOrFile;
        // Entries are matched with PortIdentity::same, not plain text equality.
        port = SettingsOrigin::portName(naming.device());
    }
    const QList<TransferHistory::Entry> entries = history->entries();
    bool any = false;
    // Numbers count from 1 over the whole list, newest first, even when filtering skips entries,
    // so they agree with history show N: if only the third entry is of the port, it is listed as "
    // 3".
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TransferHistory::Entry &entry = entries[i];
        if (!port.isEmpty() && !PortIdentity::same(entry.origin.port, port))
            continue;
        any = true;
        // Number right-aligned to four columns, the entry's word padded to five; an unwritten
        // entry shows a note instead of a firmware.
        m_out << QString::number(i + 1).rightJustified(4) << "  " << shownTime(entry.origin.time)
              << "  " << entry.word().leftJustified(5) << "  " << entry.origin.port
              << (entry.unwritten ? QStringLiteral("  never sent to the sequencer")
                                  : QStringLiteral("  firmware ") + entry.origin.firmware)
              << '\n';
        // entries.mid(i + 1) holds only older entries of the full list, so the state compared
        // against is the newest older one of the same port, whether or not the filter showed it.
        const std::optional<TransferHistory::Entry> before =
            TransferHistory::latestFor(entries.mid(i + 1), entry.origin.port);
        const QStringList changes =
            before ? SettingsFile::changes(before->settings, entry.settings) : QStringList();
        if (!before)
            m_out << "        the first state kept of this port\n";
        else if (changes.isEmpty())
            m_out << "        no setting changed\n";
        for (const QString &change : changes)
            m_out << "        " << change << '\n';
    }
    // Finding nothing prints its message on standard error but still ends with status Success.
    if (!any)
        return fail(ExitCode::Success,
                    port.isEmpty()
                        ? QStringLiteral("no transfers kept yet in ") + shown(history->folder())
                        : QStringLiteral("no transfers kept of ") + port);
    return ExitCode::Success;
}

int HistoryShowCommand::historyShow(const Invocation &invocation)
{
    const std::optional<TransferHistory> history = historyOrSay();
    if (!history)
        return ExitCode::Other;
    const QList<TransferHistory::Entry> entries = history->entries();
    // A number counts back from the newest; a name never moves.
    const QString &handle = invocation.arguments[0];
    bool isNumber = false;
    const int number = handle.toInt(&isNumber);
    // A number from 1 to the count picks entry number - 1; any other text, an out-of-range number
    // included, is looked up as a name: with five entries "2" gives index 1, while "7" is tried as
    // a name.
    const std::optional<qsizetype> index = isNumber && number >= 1 && number <= entries.size()
                                               ? std::optional<qsizetype>(number - 1)
                                               : TransferHistory::indexOf(entries, handle);
    // An empty history gets its own message rather than a range of 1 to 0.
    if (!index)
        return usageError(
            entries.isEmpty()
                ? QStringLiteral("no transfers kept yet")
                : QStringLiteral("\"%1\" is not the number of a kept transfer, 1 to %2, "
                                 "nor the name of one")
                      .arg(shown(handle))
                      .arg(entries.size()));
    const TransferHistory::Entry &entry = entries[*index];
    // An unwritten entry says so in place of a transfer word and firmware.
    if (entry.unwritten)
        m_out << "unwritten changes for " << entry.origin.port << ", never sent to the sequencer, "
              << shownTime(entry.origin.time) << '\n';
    else
        m_out << entry.origin.transferWord() << ' ' << entry.origin.port << ", firmware "
              << entry.origin.firmware << ", " << shownTime(entry.origin.time) << '\n';
    // The file's path is printed, so it can be given to write to restore this state.
    m_out << shown(entry.path) << "\n\n";
    printSettings(entry.settings, entry.description);
    return ExitCode::Success;
}

} // namespace

std::unique_ptr<Command> Commands::history(Console &console)
{
    return std::make_unique<HistoryCommand>(console);
}

std::unique_ptr<Command> Commands::historyShow(Console &console)
{
    return std::make_unique<HistoryShowCommand>(console);
}
