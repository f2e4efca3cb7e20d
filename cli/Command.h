// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Console.h"
#include "protocol/SequencerSettings.h"
#include "storage/TransferHistory.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

class ConsoleTransfer;

// One option of the command line, as a command declares it; the parser,
// the misuse checks and --help are made from these.
struct CommandOption
{
    QStringList names;      // "o", "output": -o and --output
    QString valueName;      // "FILE"; empty for a switch
    QString help;           // its entry in --help; empty when its command's usage says it
    bool namesFile = false; // an empty value is refused

    // The name misuse messages use: "-o", "--dry-run".
    QString shownName() const;
    // "-o, --output FILE"
    QString helpLabel() const;
};

// The options several commands take.
namespace CommonOptions {
extern const CommandOption Port;
extern const CommandOption Output;
} // namespace CommonOptions

// What the command line gave the command.
struct Invocation
{
    QStringList arguments;
    QString port;   // --port, or the environment's
    QString output; // -o
    bool portGiven = false;
    // Every option given, with its value (empty for a switch).
    QHash<const CommandOption *, QString> given;

    bool isSet(const CommandOption &option) const { return given.contains(&option); }
};

// One trseq-cli command (or one of a family): it declares its name, usage,
// summary, arguments and options, and runs; CliApp parses, checks and
// explains the command line from the declarations. run returns the exit
// status (see ExitStatuses.def).
class Command
{
public:
    struct Declaration
    {
        const char *name;
        const char *usage;
        const char *summary;
        int argumentCount;
        bool takesFiles; // its arguments name files (or images)
        // Every option it takes.
        QList<const CommandOption *> options;
        // The options whose entries in --help this command brings, in this
        // order: each option is brought by one command, unless common.
        QList<const CommandOption *> explains = {};

        bool takes(const CommandOption &option) const { return options.contains(&option); }
    };

    virtual ~Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    const Declaration &declaration() const { return m_declaration; }
    virtual int run(const Invocation &invocation) = 0;

protected:
    Command(Console &console, const Declaration &declaration);

    int usageError(const QString &message) { return m_console.usageError(message); }
    int fail(int status, const QString &message) { return m_console.fail(status, message); }
    bool outputWritten() { return m_console.outputWritten(); }

    // A settings file, or an image text when no file of that name exists.
    // origin receives where a file says its settings came from, description
    // the station it describes (an image describes none).
    std::optional<SequencerSettings> loadSettings(const QString &source,
                                                  std::optional<SettingsOrigin> *origin = nullptr,
                                                  StationDescription *description = nullptr);
    // The settings in words, the station when it is described, and both
    // sequences.
    void printSettings(const SequencerSettings &settings,
                       const StationDescription &description = {});
    // "Hot switches:" and one line each, when there are any.
    void printHotSwitches(const QStringList &hotSwitches);
    // The history, or none, said on standard error, when it is turned off.
    std::optional<TransferHistory> historyOrSay();
    bool choosePort(ConsoleTransfer &transfer, const QString &port);

    Console &m_console;
    QTextStream &m_out;
    QTextStream &m_err;

private:
    const Declaration m_declaration;
};

namespace CliText {

// A kept transfer's time, as the user's clock shows it.
QString shownTime(const QDateTime &time);

} // namespace CliText
