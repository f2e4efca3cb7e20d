// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// One run of the trseq-cli command, with its exit status and output.
struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;

    // How the command is started, for the runs that need more than arguments.
    struct Start
    {
        QString portVariable;          // TRSEQ_PORT when not null
        QString standardOutput;        // a file for standard output, e.g. /dev/full
        bool noStandardOutput = false; // started with standard output closed (`>&-`)
        long fileSizeLimit = -1;       // bytes a file may grow to: a disk that fills up
        QString history;               // TRSEQ_HISTORY: off unless a folder is named
        QStringList environment;       // NAME=VALUE, set besides
    };

    static QString command() { return QStringLiteral(TRSEQ_CLI_COMMAND); }

    // The caller's TRSEQ_PORT never leaks in; portVariable sets it. Nothing
    // is kept in the user's history.
    static CliRun run(const QStringList &arguments, const QString &portVariable = QString())
    {
        Start start;
        start.portVariable = portVariable;
        return run(arguments, start);
    }

    static CliRun run(const QStringList &arguments, const Start &start)
    {
        return runProgram(command(), arguments, start);
    }

    static CliRun runProgram(const QString &program, const QStringList &arguments,
                             const Start &start)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("TRSEQ_PORT"));
        if (!start.portVariable.isNull())
            environment.insert(QStringLiteral("TRSEQ_PORT"), start.portVariable);
        environment.insert(QStringLiteral("TRSEQ_HISTORY"),
                           start.history.isEmpty() ? QStringLiteral("off") : start.history);
        for (const QString &setting : start.environment)
            environment.insert(setting.section(QLatin1Char('='), 0, 0),
                               setting.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(environment);
        if (!start.standardOutput.isEmpty())
            process.setStandardOutputFile(start.standardOutput);
#ifdef Q_OS_UNIX
        process.setChildProcessModifier([start] {
            if (start.noStandardOutput)
                ::close(STDOUT_FILENO);
            if (start.fileSizeLimit >= 0) {
                // A write past the limit fails with EFBIG, as on a full disk.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(start.fileSizeLimit), rlim_t(start.fileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
#endif
        process.start(program, arguments);
        process.waitForFinished(30000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                plainLines(process.readAllStandardOutput()),
                plainLines(process.readAllStandardError())};
    }

    // A Windows console program ends its lines with CR LF; the checks read
    // plain lines on every system.
    static QByteArray plainLines(QByteArray text)
    {
#ifdef Q_OS_WIN
        text.replace("\r\n", "\n");
#endif
        return text;
    }
};
