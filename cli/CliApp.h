// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "cli/Commands.h"
#include "cli/Console.h"

#include <QStringList>

// trseq-cli: the sequencer's settings from a console. Each command declares
// itself (see Command and Commands); this parses the command line against
// the declarations, explains them in --help and runs the command chosen.
class CliApp
{
public:
    // Where the port comes from when --port is not given.
    static constexpr char PortVariable[] = "TRSEQ_PORT";

    CliApp();

    int run(const QStringList &arguments);

    static QString helpText();

private:
    // The command to run, or the status to end with when there is none
    // (help, version, bad usage).
    struct Request
    {
        Command *command = nullptr;
        Invocation invocation;
        int status = 0;
    };
    Request parse(const QStringList &arguments);
    QString misuse(const Command::Declaration &command, const Invocation &invocation) const;
    QString help() const;
    void addOption(const CommandOption *option);

    Console m_console;
    QTextStream &m_out;
    const Commands::List m_commands;
    // Every command's options: the common ones first, then as the commands
    // explain them; --help lists them in this order.
    QList<const CommandOption *> m_options;
};
