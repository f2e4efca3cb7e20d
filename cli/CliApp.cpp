// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApp.h"

#include "cli/ExitCode.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using CliText::Name;
using CliText::shown;

namespace {

// --help fits a terminal of 80 columns.
constexpr int HelpWidth = 78;
constexpr int CommandColumn = 29;
constexpr int ExitStatusColumn = 5;

// One entry of a help table: the label, then the text wrapped to the help's
// width, its later lines indented to the text's column.
QString helpEntry(const QString &label, const QString &text, int column)
{
    QStringList lines{QString()};
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString &line = lines.last();
        if (line.isEmpty())
            line = word;
        else if (column + line.size() + 1 + word.size() <= HelpWidth)
            line += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    const QString indent(column, QLatin1Char(' '));
    const QString labelled = QStringLiteral("  ") + label;
    return (labelled.size() + 2 > column ? labelled + QStringLiteral("  ")
                                         : labelled.leftJustified(column)) +
           lines.join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
}

} // namespace

CliApp::CliApp() : m_out(m_console.out()), m_commands(Commands::all(m_console)) {}

QString CliApp::helpText()
{
    return CliApp().help();
}

QString CliApp::help() const
{
    QString commands;
    for (const auto &command : m_commands)
        commands += helpEntry(QLatin1String(command->declaration().usage),
                              QLatin1String(command->declaration().summary), CommandColumn);
    QString statuses;
    for (const ExitCode::Meaning &meaning : ExitCode::Meanings)
        statuses += helpEntry(QString::number(meaning.status), QLatin1String(meaning.text),
                              ExitStatusColumn);
    return QStringLiteral(
               "Usage: trseq-cli COMMAND [ARGUMENTS]\n"
               "Reads, writes and shows the settings of a six-output T/R sequencer.\n"
               "\n"
               "Commands:\n"
               "%1"
               "\n"
               "Options:\n"
               "  --port P       the serial port: a number 1 to 255 (1 is COM1 on Windows,\n"
               "                 /dev/ttyS0 elsewhere) or a device such as /dev/ttyUSB0;\n"
               "                 without it, the TRSEQ_PORT environment variable\n"
               "  -o, --output FILE  the file that read, chart and sheet write\n"
               "  --dry-run      write: show what it would change, and send nothing\n"
               "  --no-history   read, write: keep no copy of this transfer\n"
               "  --folder       history: show the folder the transfers are kept in\n"
               "  -h, --help     show this help\n"
               "  -v, --version  show the version\n"
               "\n"
               "A read takes about 7 seconds and a write about 8: the sequencer is given\n"
               "fixed times to answer. A progress bar shows on standard error when it is a\n"
               "terminal.\n"
               "\n"
               "Every sound read and confirmed write is kept as a settings file in the\n"
               "history folder (trseq-cli history --folder), and a write first shows the\n"
               "settings it changes against the last state kept of its port.\n"
               "TRSEQ_HISTORY=off keeps nothing; any other value of it names the folder.\n"
               "\n"
               "Exit status:\n"
               "%2")
        .arg(commands, statuses);
}

int CliApp::run(const QStringList &arguments)
{
    const Request request = parse(arguments);
    const int status = request.command ? request.command->run(request.invocation) : request.status;
    if (!m_console.outputWritten())
        return status == ExitCode::Success ? ExitCode::Other : status;
    return status;
}

CliApp::Request CliApp::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QString());
    const QCommandLineOption folder(QStringLiteral("folder"), QString());
    const QCommandLineOption noHistory(QStringLiteral("no-history"), QString());
    const QCommandLineOption find(QStringLiteral("find"), QString());
    parser.addOptions({help, version, port, output, dryRun, folder, noHistory, find});
    Request request;
    if (!parser.parse(arguments)) {
        request.status = m_console.usageError(shown(parser.errorText()));
        return request;
    }
    if (parser.isSet(help)) {
        m_out << this->help();
        return request;
    }
    if (parser.isSet(version)) {
        m_out << Name << ' ' << QCoreApplication::applicationVersion() << '\n';
        return request;
    }

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        request.status = m_console.usageError(QStringLiteral("no command given"));
        return request;
    }
    // The command whose name takes the most words ("history show" before "history").
    Command *chosen = nullptr;
    qsizetype nameWords = 0;
    for (const auto &command : m_commands) {
        const QStringList name =
            QString::fromLatin1(command->declaration().name).split(QLatin1Char(' '));
        if (name.size() > nameWords && words.mid(0, name.size()) == name) {
            chosen = command.get();
            nameWords = name.size();
        }
    }
    if (chosen) {
        request.invocation = {words.mid(nameWords),
                              parser.isSet(port) ? parser.value(port)
                                                 : qEnvironmentVariable(PortVariable),
                              parser.value(output),
                              parser.isSet(port),
                              parser.isSet(dryRun),
                              parser.isSet(folder),
                              parser.isSet(noHistory),
                              parser.isSet(find)};
        if (const QString wrong =
                misuse(chosen->declaration(), request.invocation, parser.isSet(output));
            !wrong.isEmpty())
            request.status = m_console.usageError(wrong);
        else
            request.command = chosen;
        return request;
    }
    request.status =
        m_console.usageError(QStringLiteral("unknown command \"%1\"").arg(shown(words.first())));
    return request;
}

QString CliApp::misuse(const Command::Declaration &command, const Invocation &invocation,
                       bool outputGiven) const
{
    const bool portGiven = invocation.portGiven;
    const QLatin1String name(command.name);
    const int count = command.argumentCount;
    if (invocation.arguments.size() != count)
        return QStringLiteral("%1 takes %2 argument%3")
            .arg(name)
            .arg(count)
            .arg(count == 1 ? QString() : QStringLiteral("s"));
    if (portGiven && !command.takesPort)
        return QStringLiteral("%1 takes no --port").arg(name);
    if (outputGiven && !command.takesOutput)
        return QStringLiteral("%1 takes no -o").arg(name);
    if (outputGiven && invocation.output.isEmpty())
        return QStringLiteral("-o takes a file name, not an empty text");
    const struct
    {
        bool given;
        Command::Option option;
        const char *name;
    } options[] = {{invocation.dryRun, Command::DryRun, "--dry-run"},
                   {invocation.folder, Command::Folder, "--folder"},
                   {invocation.noHistory, Command::NoHistory, "--no-history"},
                   {invocation.find, Command::Find, "--find"}};
    for (const auto &option : options) {
        if (option.given && !(command.options & option.option))
            return QStringLiteral("%1 takes no %2").arg(name, QLatin1String(option.name));
    }
    if (command.takesFiles && invocation.arguments.contains(QString()))
        return QStringLiteral("%1 takes a file name, not an empty text").arg(name);
    return QString();
}
