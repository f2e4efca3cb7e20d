// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApp.h"

#include "cli/ExitCode.h"
#include "protocol/TextWidth.h"
#include "transfer/procedures/TransferProcedures.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using CliText::Name;
using CliText::shown;

namespace {

constexpr int CommandColumn = 29;
constexpr int OptionColumn = 17;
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
        else if (column + line.size() + 1 + word.size() <= TerminalLineWidth)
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

const CommandOption Help{
    {QStringLiteral("h"), QStringLiteral("help")}, QString(), QStringLiteral("show this help")};
const CommandOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                            QString(),
                            QStringLiteral("show the version")};

// A wait as --help says it: in whole seconds, rounded.
int seconds(int milliseconds)
{
    return (milliseconds + 500) / 1000;
}

QCommandLineOption parserOption(const CommandOption &option)
{
    return option.valueName.isEmpty()
               ? QCommandLineOption(option.names)
               : QCommandLineOption(option.names, QString(), option.valueName);
}

} // namespace

CliApp::CliApp() : m_out(m_console.out()), m_commands(Commands::all(m_console))
{
    m_options << &CommonOptions::Port << &CommonOptions::Output;
    for (const auto &command : m_commands) {
        for (const CommandOption *option : command->declaration().explains)
            addOption(option);
    }
    for (const auto &command : m_commands) {
        for (const CommandOption *option : command->declaration().options)
            addOption(option);
    }
}

void CliApp::addOption(const CommandOption *option)
{
    if (!m_options.contains(option))
        m_options << option;
}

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
    QString options;
    for (const CommandOption *option : m_options + QList<const CommandOption *>{&Help, &Version}) {
        if (!option->help.isEmpty())
            options += helpEntry(option->helpLabel(), option->help, OptionColumn);
    }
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
               "%2"
               "\n"
               "A read takes about %3 seconds and a write about %4: the sequencer is given\n"
               "fixed times to answer. A progress bar shows on standard error when it is a\n"
               "terminal.\n"
               "\n"
               "Every valid read and confirmed write is kept as a settings file in the\n"
               "history folder (trseq-cli history --folder), and a write first shows the\n"
               "settings it changes against the last state kept of its port.\n"
               "TRSEQ_HISTORY=off keeps nothing; any other value of it names the folder.\n"
               "\n"
               "Exit status:\n"
               "%5")
        .arg(commands, options, QString::number(seconds(TransferProcedures::ReadWaits)),
             QString::number(seconds(TransferProcedures::WriteWaits)), statuses);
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
    const QCommandLineOption help = parserOption(Help);
    const QCommandLineOption version = parserOption(Version);
    QList<QCommandLineOption> options{help, version};
    for (const CommandOption *option : std::as_const(m_options))
        options << parserOption(*option);
    parser.addOptions(options);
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
        Invocation &invocation = request.invocation;
        invocation.arguments = words.mid(nameWords);
        for (const CommandOption *option : std::as_const(m_options)) {
            const QString name = option->names.first();
            if (parser.isSet(name))
                invocation.given.insert(option, parser.value(name));
        }
        invocation.portGiven = invocation.isSet(CommonOptions::Port);
        invocation.port = invocation.portGiven ? invocation.given.value(&CommonOptions::Port)
                                               : qEnvironmentVariable(PortVariable);
        invocation.output = invocation.given.value(&CommonOptions::Output);
        if (const QString wrong = misuse(chosen->declaration(), invocation); !wrong.isEmpty())
            request.status = m_console.usageError(wrong);
        else
            request.command = chosen;
        return request;
    }
    request.status =
        m_console.usageError(QStringLiteral("unknown command \"%1\"").arg(shown(words.first())));
    return request;
}

QString CliApp::misuse(const Command::Declaration &command, const Invocation &invocation) const
{
    const QLatin1String name(command.name);
    const int count = command.argumentCount;
    if (invocation.arguments.size() != count)
        return QStringLiteral("%1 takes %2 argument%3")
            .arg(name)
            .arg(count)
            .arg(count == 1 ? QString() : QStringLiteral("s"));
    for (const CommandOption *option : m_options) {
        if (!invocation.isSet(*option))
            continue;
        if (!command.takes(*option))
            return QStringLiteral("%1 takes no %2").arg(name, option->shownName());
        if (option->namesFile && invocation.given.value(option).isEmpty())
            return QStringLiteral("%1 takes a file name, not an empty text")
                .arg(option->shownName());
    }
    if (command.takesFiles && invocation.arguments.contains(QString()))
        return QStringLiteral("%1 takes a file name, not an empty text").arg(name);
    return QString();
}
