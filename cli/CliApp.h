#pragma once

#include "ConsoleTransfer.h"
#include "SequencerSettings.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

// trseq-cli: the sequencer's settings from a console. Each command is one
// function returning the exit status (see ExitCode.h).
class CliApp
{
public:
    // Where the port comes from when --port is not given.
    static constexpr char PortVariable[] = "TRSEQ_PORT";

    CliApp();

    int run(const QStringList &arguments);

    static QString helpText();

private:
    int ports();
    // Runs a read or write on the port the user named.
    int onPort(const QString &port, const std::function<int(ConsoleTransfer &)> &command);
    int read(ConsoleTransfer &transfer, const QString &output);
    int write(ConsoleTransfer &transfer, const QString &file);
    int show(const QString &source);
    int diff(const QString &first, const QString &second);
    // chart and sheet (see ChartCommands).
    int drawToFile(const QString &command, const QString &source, const QString &output);

    int usageError(const QString &message);
    int fail(int status, const QString &message);
    // A settings file, or an image text when no file of that name exists.
    std::optional<SequencerSettings> loadSettings(const QString &source);
    bool choosePort(ConsoleTransfer &transfer, const QString &port);
    int reportFailure(const ConsoleTransfer &transfer, ConsoleTransfer::Outcome outcome);

    QTextStream m_out;
    QTextStream m_err;
};
