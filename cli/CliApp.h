// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ConsoleTransfer.h"
#include "protocol/SequencerSettings.h"
#include "protocol/TransferHistory.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

// trseq-cli: the sequencer's settings from a console. Each command is one
// entry of the command table (its usage, summary, arguments and handler),
// and each handler returns the exit status (see ExitStatuses.def).
class CliApp
{
public:
    // Where the port comes from when --port is not given.
    static constexpr char PortVariable[] = "TRSEQ_PORT";

    CliApp();

    int run(const QStringList &arguments);

    static QString helpText();

private:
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
    // The options only some commands take.
    enum Option : unsigned { DryRun = 1, Folder = 2, NoHistory = 4, Find = 8 };
    struct Command
    {
        const char *name;
        const char *usage;
        const char *summary;
        int argumentCount;
        bool takesPort;
        bool takesOutput;
        bool takesFiles; // its arguments name files (or images)
        int (CliApp::*handler)(const Invocation &);
        unsigned options = 0; // of Option
    };
    static const Command Commands[];

    // The command to run, or the status to end with when there is none
    // (help, version, bad usage).
    struct Request
    {
        const Command *command = nullptr;
        Invocation invocation;
        int status = 0;
    };
    Request parse(const QStringList &arguments);
    QString misuse(const Command &command, const Invocation &invocation, bool outputGiven) const;

    int ports(const Invocation &invocation);
    int findPort();
    int report(const Invocation &);
    int read(const Invocation &invocation);
    int write(const Invocation &invocation);
    int show(const Invocation &invocation);
    int diff(const Invocation &invocation);
    int history(const Invocation &invocation);
    int historyShow(const Invocation &invocation);

    // Runs a read or write on the port the user named.
    int onPort(const QString &port, const std::function<int(ConsoleTransfer &)> &command);
    // chart and sheet (see ChartCommands).
    int chart(const Invocation &invocation);
    int sheet(const Invocation &invocation);
    int drawToFile(const QString &command, const Invocation &invocation);

    int usageError(const QString &message);
    int fail(int status, const QString &message);
    // False, said once on standard error, when standard output took not all
    // that was written to it.
    bool outputWritten();
    // A settings file, or an image text when no file of that name exists;
    // origin receives where a file says its settings came from.
    std::optional<SequencerSettings> loadSettings(const QString &source,
                                                  std::optional<SettingsOrigin> *origin = nullptr);
    bool choosePort(ConsoleTransfer &transfer, const QString &port);
    int reportFailure(const ConsoleTransfer &transfer, ConsoleTransfer::Outcome outcome);
    void printSettings(const SequencerSettings &settings);
    // The history, or none, said on standard error, when it is turned off.
    std::optional<TransferHistory> historyOrSay();
    // What a write to the transfer's port changes against the last state
    // kept of it, on standard output.
    void printChangesToCome(const ConsoleTransfer &transfer, const SequencerSettings &settings);
    // A sound read or a confirmed write kept in the history, unless told
    // not to; a failure to keep is said on standard error and changes nothing.
    void keep(const Invocation &invocation, const ConsoleTransfer &transfer,
              const SettingsOrigin &origin);
    // On SIGINT or SIGTERM during a transfer: the port closed, one line, exit.
    [[noreturn]] void endInterrupted(ConsoleTransfer &transfer, int signal);

    QFile m_standardOutput;
    QTextStream m_out;
    QTextStream m_err;
    bool m_outputFailed = false;
};
