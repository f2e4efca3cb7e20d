#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the trseq-cli command, with its exit status and output.
struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;

    static QString command() { return QStringLiteral(TRSEQ_CLI_COMMAND); }

    // The caller's TRSEQ_PORT never leaks in; portVariable sets it.
    static CliRun run(const QStringList &arguments, const QString &portVariable = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("TRSEQ_PORT"));
        if (!portVariable.isNull())
            environment.insert(QStringLiteral("TRSEQ_PORT"), portVariable);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(command(), arguments);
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
