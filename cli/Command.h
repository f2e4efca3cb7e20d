// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Console.h"
#include "protocol/SequencerSettings.h"
#include "protocol/TransferHistory.h"

#include <QStringList>

#include <optional>

class ConsoleTransfer;

// What the command line gave the command.
struct Invocation
{
    QStringList arguments;
    QString port;   // --port, or the environment's
    QString output; // -o
    bool portGiven = false;
    bool dryRun = false;    // --dry-run
    bool folder = false;    // --folder
    bool noHistory = false; // --no-history
    bool find = false;      // --find
};

// One trseq-cli command (or one of a family): it declares its name, usage,
// summary, arguments and options, and runs; CliApp parses, checks and
// explains the command line from the declarations. run returns the exit
// status (see ExitStatuses.def).
class Command
{
public:
    // The options only some commands take.
    enum Option : unsigned { DryRun = 1, Folder = 2, NoHistory = 4, Find = 8 };
    struct Declaration
    {
        const char *name;
        const char *usage;
        const char *summary;
        int argumentCount;
        bool takesPort;
        bool takesOutput;
        bool takesFiles;      // its arguments name files (or images)
        unsigned options = 0; // of Option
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
    std::optional<SequencerSettings> loadSettings(const QString &source);
    void printSettings(const SequencerSettings &settings);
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
