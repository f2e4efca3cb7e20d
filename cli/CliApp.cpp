// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApp.h"

#include "cli/ChartCommands.h"
#include "cli/ConsoleTransfer.h"
#include "cli/ExitCode.h"
#include "cli/InterruptGuard.h"
#include "cli/ProgressDisplay.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsFile.h"
#include "protocol/SettingsWords.h"
#include "protocol/SwitchingSequence.h"
#include "transfer/EventLoopWait.h"
#include "transfer/PortFinder.h"
#include "transfer/PortNaming.h"
#include "transfer/SerialLog.h"
#include "transfer/SerialPortListing.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// The prefix of every message written to standard error and the name that --version prints.
const QString Name = QStringLiteral("trseq-cli");
// Numbered ports accepted by choosePort run from 1 to this value; the same number appears in its
// refusal message.
constexpr int HighestPortNumber = 255;
// --help fits a terminal of 80 columns.
constexpr int HelpWidth = 78;
// Command summaries start at this column; exit-status texts start at ExitStatusColumn, since their
// labels are only numbers.
constexpr int CommandColumn = 29;
constexpr int ExitStatusColumn = 5;

// A kept transfer's time, as the user's clock shows it.
QString shownTime(const QDateTime &time)
{
    // Times are converted to local time only for display, so sorting and comparison elsewhere do
    // not depend on this form.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool looksLikeImage(const QString &text)
{
    // Anchored at both ends: exactly 32 hexadecimal digits and nothing more, in either letter
    // case.
    static const QRegularExpression image(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return image.match(text).hasMatch();
}

// A name or text from the command line, as it may be shown.
QString shown(const QString &text)
{
    return PrintableText::fromText(text);
}

// One entry of a help table: the label, then the text wrapped to the help's
// width, its later lines indented to the text's column.
QString helpEntry(const QString &label, const QString &text, int column)
{
    // The list starts with one empty line, so lines.last() always exists; the first word of each
    // line goes in with no leading space, even when it is longer than the width.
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
    // A label short enough to leave two spaces is padded to the column. Example: "read [--port P]
    // [-o FILE]" with its two-space indent is 27 characters, and 27 + 2 = 29 is not over 29, so it
    // is padded to exactly 29; a longer label is followed by two spaces and its text starts
    // further right.
    return (labelled.size() + 2 > column ? labelled + QStringLiteral("  ")
                                         : labelled.leftJustified(column)) +
           lines.join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
}

} // namespace

// Each entry holds the name, the usage line, the summary, the argument count, whether it takes
// --port, -o and file names, the handler, and the option flags it allows; parse matches on the
// name and helpText lists the entries in this order.
const CliApp::Command CliApp::Commands[] = {
    {"ports", "ports [--find]",
     "list the serial ports found, with their details; --find waits for the adapter to be "
     "plugged in and names its port",
     0, false, false, false, &CliApp::ports, Find},
    {"report", "report",
     "a report to attach to a bug report: versions, system, serial ports, how to trace the line", 0,
     false, false, false, &CliApp::report},
    {"read", "read [--port P] [-o FILE]",
     "read the sequencer's settings into a settings file (standard output without -o)", 0, true,
     true, false, &CliApp::read, NoHistory},
    {"write", "write FILE [--port P]",
     "write a settings file to the sequencer and check it by reading the settings back", 1, true,
     false, true, &CliApp::write, DryRun | NoHistory},
    {"show", "show FILE|IMAGE", "the settings in words and the TX and RX sequences", 1, false,
     false, true, &CliApp::show},
    {"diff", "diff A B", "the settings that differ between two files or 32-digit images", 2, false,
     false, true, &CliApp::diff},
    {"chart", "chart FILE|IMAGE -o OUT", "the timing chart as a picture, OUT.svg or OUT.png", 1,
     false, true, true, &CliApp::chart},
    {"sheet", "sheet FILE|IMAGE -o OUT",
     "a one-page station sheet as a PDF file: the settings in words, the image and the timing "
     "chart",
     1, false, true, true, &CliApp::sheet},
    {"history", "history [--port P]",
     "the reads and writes kept, newest first, each with the settings it changed (--folder: "
     "where they are kept)",
     0, true, false, false, &CliApp::history, Folder},
    {"history show", "history show N",
     "kept transfer N as show shows it; trseq-cli write of its file restores it", 1, false, false,
     false, &CliApp::historyShow},
};

// Standard output is opened as a QFile on stdout so that a failed write shows in the stream's
// status and errorString, which outputWritten checks.
CliApp::CliApp() : m_err(stderr)
{
    m_standardOutput.open(stdout, QIODevice::WriteOnly);
    m_out.setDevice(&m_standardOutput);
}

QString CliApp::helpText()
{
    QString commands;
    for (const Command &command : Commands)
        commands +=
            helpEntry(QLatin1String(command.usage), QLatin1String(command.summary), CommandColumn);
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

// Usage errors always end with the hint to --help and always return BadUsageOrFile; fail returns
// whatever status it is given, so fail(ExitCode::Success, ...) prints a note without turning it
// into an error.
int CliApp::usageError(const QString &message)
{
    m_err << Name << ": " << message << " (see --help)\n";
    m_err.flush();
    return ExitCode::BadUsageOrFile;
}

int CliApp::fail(int status, const QString &message)
{
    m_err << Name << ": " << message << '\n';
    m_err.flush();
    return status;
}

// m_outputFailed makes the failure be reported only once, when both a handler and run call this;
// once set, it never clears, so later calls keep returning false.
bool CliApp::outputWritten()
{
    m_out.flush();
    if (m_out.status() == QTextStream::Ok)
        return true;
    if (!m_outputFailed)
        fail(ExitCode::Other,
             QStringLiteral("cannot write to standard output: ") + m_standardOutput.errorString());
    m_outputFailed = true;
    return false;
}

int CliApp::run(const QStringList &arguments)
{
    const Request request = parse(arguments);
    // Either parse chose a command and its handler runs through the member pointer, or parse
    // already settled the status, as for --help or a usage error.
    const int status =
        request.command ? (this->*request.command->handler)(request.invocation) : request.status;
    // A failed write to standard output turns a Success into Other, but a status that already
    // means failure is kept as it is.
    if (!outputWritten())
        return status == ExitCode::Success ? ExitCode::Other : status;
    return status;
}

CliApp::Request CliApp::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // With this mode a single-dash word such as -port is read as the long option --port rather
    // than as the letters p, o, r, t.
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
        request.status = usageError(shown(parser.errorText()));
        return request;
    }
    // --help wins over --version and over any command; both print to standard output and return
    // with no command chosen.
    if (parser.isSet(help)) {
        m_out << helpText();
        return request;
    }
    if (parser.isSet(version)) {
        m_out << Name << ' ' << QCoreApplication::applicationVersion() << '\n';
        return request;
    }

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        request.status = usageError(QStringLiteral("no command given"));
        return request;
    }
    // The command whose name takes the most words ("history show" before "history").
    const Command *chosen = nullptr;
    qsizetype nameWords = 0;
    for (const Command &command : Commands) {
        const QStringList name = QString::fromLatin1(command.name).split(QLatin1Char(' '));
        if (name.size() > nameWords && words.mid(0, name.size()) == name) {
            chosen = &command;
            nameWords = name.size();
        }
    }
    if (chosen) {
        // The port falls back to the environment variable only when --port is absent, and
        // portGiven records the option alone, so a set variable never makes misuse refuse a
        // command that takes no port.
        request.invocation = {words.mid(nameWords),
                              parser.isSet(port) ? parser.value(port)
                                                 : qEnvironmentVariable(PortVariable),
                              parser.value(output),
                              parser.isSet(port),
                              parser.isSet(dryRun),
                              parser.isSet(folder),
                              parser.isSet(noHistory),
                              parser.isSet(find)};
        // The command is set only when misuse finds nothing wrong, so no handler ever runs on a
        // refused command line.
        if (const QString wrong = misuse(*chosen, request.invocation, parser.isSet(output));
            !wrong.isEmpty())
            request.status = usageError(wrong);
        else
            request.command = chosen;
        return request;
    }
    request.status = usageError(QStringLiteral("unknown command \"%1\"").arg(shown(words.first())));
    return request;
}

// The checks run in a fixed order: the argument count, --port, -o, an empty -o, the option flags,
// then empty file names. Example: "show a b" gives "show takes 1 argument", with no plural s
// because the count is 1.
QString CliApp::misuse(const Command &command, const Invocation &invocation, bool outputGiven) const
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
    // Each option flag is paired with its bit in the command's allowed options. Example: read
    // allows only NoHistory, so "read --dry-run" gives "read takes no --dry-run".
    const struct
    {
        bool given;
        Option option;
        const char *name;
    } options[] = {{invocation.dryRun, DryRun, "--dry-run"},
                   {invocation.folder, Folder, "--folder"},
                   {invocation.noHistory, NoHistory, "--no-history"},
                   {invocation.find, Find, "--find"}};
    for (const auto &option : options) {
        if (option.given && !(command.options & option.option))
            return QStringLiteral("%1 takes no %2").arg(name, QLatin1String(option.name));
    }
    // An empty argument, such as show "", is refused here for commands that take file names,
    // before any file is opened.
    if (command.takesFiles && invocation.arguments.contains(QString()))
        return QStringLiteral("%1 takes a file name, not an empty text").arg(name);
    return QString();
}

int CliApp::ports(const Invocation &invocation)
{
    if (invocation.find)
        return findPort();
    const QList<SerialPortEntry> found = availableSerialPorts();
    // Finding no ports is not an error: the note goes to standard error and the exit status stays
    // Success.
    if (found.isEmpty())
        return fail(ExitCode::Success, QStringLiteral("no serial ports found"));
    for (const SerialPortEntry &port : found)
        m_out << port.shownLine() << '\n';
    return ExitCode::Success;
}

// Only the list of ports is read while the user plugs the adapter in.
int CliApp::findPort()
{
    // The instruction goes to standard error, so standard output holds only the port that is
    // found.
    m_err << PortFinder::Instruction << " (waiting a minute)...\n";
    m_err.flush();
    EventLoopWait wait;
    PortFinder finder(SystemPortList::instance());
    // An empty result, when no new port has appeared, ends with Other and a hint about the cable
    // and the driver.
    const std::optional<SerialPortEntry> found = finder.waitForNewPort(wait);
    if (!found)
        return fail(ExitCode::Other, QStringLiteral("no new serial port appeared within a minute; "
                                                    "check the cable and the adapter's driver"));
    m_out << found->shownLine() << '\n';
    return ExitCode::Success;
}

int CliApp::report(const Invocation &)
{
    // The Qt version is printed both as running, from qVersion, and as built, from QT_VERSION_STR;
    // every text reported by the system passes through shown.
    m_out << Name << ' ' << QCoreApplication::applicationVersion() << '\n'
          << "System: " << shown(QSysInfo::prettyProductName()) << " ("
          << shown(QSysInfo::kernelType()) << ' ' << shown(QSysInfo::kernelVersion()) << ", "
          << shown(QSysInfo::currentCpuArchitecture()) << ")\n"
          << "Qt: " << qVersion() << " (built with " << QT_VERSION_STR << ")\n"
          << "Serial ports:\n";
    const QList<SerialPortEntry> found = availableSerialPorts();
    if (found.isEmpty())
        m_out << "  none found\n";
    for (const SerialPortEntry &port : found)
        m_out << "  " << port.shownLine() << '\n';
    m_out << "Line trace: to record every byte sent and received, run the command that\n"
             "fails again with the trace on, and attach trace.txt as well:\n"
             "  QT_LOGGING_RULES=trseq.serial.debug=true trseq-cli read --port P 2> trace.txt\n"
             "  (on Windows: set QT_LOGGING_RULES=trseq.serial.debug=true first)\n";
    return ExitCode::Success;
}

bool CliApp::choosePort(ConsoleTransfer &transfer, const QString &port)
{
    if (port.isEmpty()) {
        usageError(QStringLiteral("no port given: use --port P or set %1")
                       .arg(QLatin1String(PortVariable)));
        return false;
    }
    bool isNumber = false;
    // A number is tried only as a port number and a non-number only as a device name, so "0" or
    // "300" is refused rather than taken for a device; the refusal is printed here, and the caller
    // returns BadUsageOrFile.
    const int number = port.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= HighestPortNumber) {
        transfer.setPortNumber(number);
        return true;
    }
    if (!isNumber && PortNaming::namesSerialDevice(port)) {
        transfer.setDevice(port);
        return true;
    }
    usageError(QStringLiteral("\"%1\" is not a port number from 1 to %2 or a serial device")
                   .arg(shown(port))
                   .arg(HighestPortNumber));
    return false;
}

int CliApp::reportFailure(const ConsoleTransfer &transfer, ConsoleTransfer::Outcome outcome)
{
    switch (outcome) {
    case ConsoleTransfer::Outcome::Success:
        return ExitCode::Success;
    case ConsoleTransfer::Outcome::PortWillNotOpen: {
        const OpenFailure &failure = transfer.openFailure();
        // The text and the reason are joined directly, and a hint, when there is one, goes on its
        // own line.
        QString text = failure.text + failure.reason;
        if (!failure.hint.isEmpty())
            text += QLatin1Char('\n') + failure.hint;
        return fail(ExitCode::PortWillNotOpen, text);
    }
    case ConsoleTransfer::Outcome::NoSoundAnswer:
        return fail(ExitCode::NoSoundAnswer,
                    QStringLiteral("no sound answer from the sequencer on %1; check its power, "
                                   "the RS-232 connections and the port")
                        .arg(transfer.portLabel()));
    case ConsoleTransfer::Outcome::WriteNotConfirmed:
        // WriteNotConfirmed leaves the switch, so the message after the switch serves it and any
        // outcome the cases do not name.
        break;
    }
    return fail(ExitCode::WriteNotConfirmed,
                QStringLiteral("the write to %1 was not confirmed: the sequencer did not report "
                               "the written settings back; check its power, the RS-232 "
                               "connections and the port")
                    .arg(transfer.portLabel()));
}

int CliApp::onPort(const QString &port, const std::function<int(ConsoleTransfer &)> &command)
{
    EventLoopWait wait;
    ProgressDisplay progress(stderr);
    ConsoleTransfer transfer(wait, &progress);
    // The port is chosen before the interrupt guard is set up, so a bad port name ends without
    // installing it; the guard lasts for the whole transfer.
    if (!choosePort(transfer, port))
        return ExitCode::BadUsageOrFile;
    const InterruptGuard interrupts([&](int signal) { endInterrupted(transfer, signal); });
    return command(transfer);
}

void CliApp::endInterrupted(ConsoleTransfer &transfer, int signal)
{
    // The transfer is abandoned first; then standard output is flushed so that what was already
    // printed is not lost.
    transfer.abandon();
    m_out.flush();
    if (transfer.frameMayHaveGoneOut())
        m_err << Name << ": interrupted after the settings were sent to " << transfer.portLabel()
              << "; the sequencer may already hold the new settings\n";
    else
        m_err << Name << ": interrupted; " << transfer.portLabel() << " is closed\n";
    m_err.flush();
    // _Exit runs no destructors and no exit handlers, so every C stream is flushed here by hand.
    std::fflush(nullptr);
    // The transfer stands in the middle of its waits: nothing on the stack
    // below is to be finished.
    std::_Exit(ExitCode::interruptedBy(signal));
}

int CliApp::read(const Invocation &invocation)
{
    // Seven seconds on the line are not spent for a file that cannot be kept.
    if (!invocation.output.isEmpty()) {
        // Without -o the settings go to standard output, so there is nothing to check in advance.
        if (const QString whyNot = SettingsFile::whyNotSaved(invocation.output); !whyNot.isEmpty())
            return fail(ExitCode::Other, whyNot);
    }
    return onPort(invocation.port, [&](ConsoleTransfer &transfer) {
        const ConsoleTransfer::Outcome outcome = transfer.read();
        if (outcome != ConsoleTransfer::Outcome::Success)
            return reportFailure(transfer, outcome);
        const SettingsOrigin origin = originOf(transfer, SettingsOrigin::Transfer::Read);
        // The transfer is kept in the history before the -o file is written, so a sound read is
        // kept even when saving the file fails.
        keep(invocation, transfer, origin);
        if (invocation.output.isEmpty()) {
            m_out << SettingsFile::write(transfer.settings(), transfer.unusedTimeoutByte(), origin);
            if (!outputWritten())
                return int(ExitCode::Other);
        } else if (QString error;
                   !SettingsFile::save(invocation.output, transfer.settings(), &error,
                                       transfer.unusedTimeoutByte(), origin)) {
            return fail(ExitCode::Other, error);
        }
        // The confirmation goes to standard error, so standard output without -o holds only the
        // settings file.
        m_err << Name << ": read the settings from " << transfer.portLabel() << " (firmware "
              << PrintableText::fromFirmware(transfer.firmware().toLatin1()) << ")\n";
        return int(ExitCode::Success);
    });
}

int CliApp::write(const Invocation &invocation)
{
    const QString &file = invocation.arguments[0];
    // The port is checked before the file is loaded, so a bad port is reported even when the file
    // is also wrong.
    return onPort(invocation.port, [&](ConsoleTransfer &transfer) {
        const SettingsFile::Parsed parsed = SettingsFile::load(file);
        if (!parsed.settings)
            return fail(ExitCode::BadUsageOrFile,
                        shown(file) + QStringLiteral(": ") + parsed.refusal.message());
        // The changes are shown and flushed before anything is sent; with --dry-run the command
        // ends here with Success.
        printChangesToCome(transfer, *parsed.settings);
        if (!outputWritten())
            return int(ExitCode::Other);
        if (invocation.dryRun)
            return int(ExitCode::Success);
        const ConsoleTransfer::Outcome outcome = transfer.write(*parsed.settings);
        if (outcome != ConsoleTransfer::Outcome::Success)
            return reportFailure(transfer, outcome);
        // Only a confirmed write is kept; a failed one has already returned through reportFailure.
        keep(invocation, transfer, originOf(transfer, SettingsOrigin::Transfer::Write));
        m_err << Name << ": wrote the settings to " << transfer.portLabel()
              << " and read them back (firmware "
              << PrintableText::fromFirmware(transfer.firmware().toLatin1()) << ")\n";
        return int(ExitCode::Success);
    });
}

std::optional<SequencerSettings> CliApp::loadSettings(const QString &source)
{
    // A 32-digit argument is decoded as an image only when no file of that name exists, so a file
    // named with 32 hex digits is still loaded as a file.
    if (looksLikeImage(source) && !QFileInfo::exists(source)) {
        QString whatIsWrong;
        std::optional<SequencerSettings> settings = SequencerSettings::decode(source, &whatIsWrong);
        if (!settings)
            fail(ExitCode::BadUsageOrFile, source + QStringLiteral(": ") + whatIsWrong);
        return settings;
    }
    const SettingsFile::Parsed parsed = SettingsFile::load(source);
    if (!parsed.settings)
        fail(ExitCode::BadUsageOrFile,
             shown(source) + QStringLiteral(": ") + parsed.refusal.message());
    return parsed.settings;
}

int CliApp::show(const Invocation &invocation)
{
    const std::optional<SequencerSettings> settings = loadSettings(invocation.arguments[0]);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    printSettings(*settings);
    return ExitCode::Success;
}

// Shared by show and history show, so a kept transfer prints just as show prints a file.
void CliApp::printSettings(const SequencerSettings &settings)
{
    m_out << "Settings\n";
    for (const QString &line : SettingsFile::settingLines(settings))
        m_out << "  " << line << '\n';
    m_out << '\n' << SwitchingSequence::textCharts(settings);
}

SettingsOrigin CliApp::originOf(const ConsoleTransfer &transfer,
                                SettingsOrigin::Transfer direction) const
{
    // The time recorded is the moment the origin is built, just after the transfer ended.
    return SettingsOrigin::of(direction, transfer.device(), transfer.firmware().toLatin1(),
                              QDateTime::currentDateTime(), SettingsOrigin::thisProgram());
}

void CliApp::keep(const Invocation &invocation, const ConsoleTransfer &transfer,
                  const SettingsOrigin &origin)
{
    // Nothing is kept with --no-history or when the history is turned off; failing to keep a
    // transfer is only a warning and does not change the exit status.
    if (invocation.noHistory)
        return;
    std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        return;
    QString error;
    if (!history->keep(transfer.settings(), origin, transfer.unusedTimeoutByte(), &error)) {
        qCDebug(lcSerial) << "transfer not kept in the history:" << error;
        m_err << Name << ": the " << origin.transferWord()
              << " was not kept in the history: " << error << '\n';
        m_err.flush();
    }
}

std::optional<TransferHistory> CliApp::historyOrSay()
{
    // Prints why the history is missing, so callers only return Other.
    std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        fail(ExitCode::Other, QStringLiteral("no history is kept: %1 is %2")
                                  .arg(QLatin1String(TransferHistory::Variable),
                                       QLatin1String(TransferHistory::Off)));
    return history;
}

// Nothing is said with the history turned off: it knows nothing then.
void CliApp::printChangesToCome(const ConsoleTransfer &transfer, const SequencerSettings &settings)
{
    const std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        return;
    // The port is named the same way that kept entries record it, so latestFor can match the two.
    const QString port = SettingsOrigin::portName(transfer.device());
    const std::optional<TransferHistory::Entry> last =
        TransferHistory::latestFor(history->entries(), port);
    if (!last) {
        m_out << "no earlier state of this port is known\n";
        return;
    }
    const QStringList changes = SettingsFile::changes(last->settings, settings);
    m_out << "Against the last state kept of " << port << " (" << last->origin.transferWord() << ' '
          << shownTime(last->origin.time) << "):\n";
    if (changes.isEmpty())
        m_out << "  no setting changes\n";
    for (const QString &change : changes)
        m_out << "  " << change << '\n';
}

int CliApp::history(const Invocation &invocation)
{
    const std::optional<TransferHistory> history = historyOrSay();
    if (!history)
        return ExitCode::Other;
    if (invocation.folder) {
        m_out << shown(history->folder()) << '\n';
        return ExitCode::Success;
    }
    QString port;
    if (invocation.portGiven) {
        // This transfer serves only to turn P into a device through choosePort; its wait is never
        // used.
        EventLoopWait unused;
        ConsoleTransfer naming(unused);
        if (!choosePort(naming, invocation.port))
            return ExitCode::BadUsageOrFile;
        port = SettingsOrigin::portName(naming.device());
    }
    const QList<TransferHistory::Entry> entries = history->entries();
    bool any = false;
    // The numbers printed are positions in the full list, the same ones history show takes, so
    // with --port the numbers of entries that are skipped are missing.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TransferHistory::Entry &entry = entries[i];
        if (!port.isEmpty() && entry.origin.port != port)
            continue;
        any = true;
        m_out << QString::number(i + 1).rightJustified(4) << "  " << shownTime(entry.origin.time)
              << "  " << entry.origin.transferWord().leftJustified(5) << "  " << entry.origin.port
              << "  firmware " << entry.origin.firmware << '\n';
        // The entries after i are the older ones, so each entry is compared with the newest
        // earlier state of its own port. Example: for entries 1 and 3 of one port and entry 2 of
        // another, entry 1 is compared with entry 3.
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
    // An empty listing is reported on standard error, but the exit status is still Success.
    if (!any)
        return fail(ExitCode::Success,
                    port.isEmpty()
                        ? QStringLiteral("no transfers kept yet in ") + shown(history->folder())
                        : QStringLiteral("no transfers kept of ") + port);
    return ExitCode::Success;
}

int CliApp::historyShow(const Invocation &invocation)
{
    const std::optional<TransferHistory> history = historyOrSay();
    if (!history)
        return ExitCode::Other;
    const QList<TransferHistory::Entry> entries = history->entries();
    bool isNumber = false;
    const int number = invocation.arguments[0].toInt(&isNumber);
    // The valid range 1 to the count matches the numbers that history prints; "0", "x" or a number
    // past the end is a usage error.
    if (!isNumber || number < 1 || number > entries.size())
        return usageError(
            entries.isEmpty()
                ? QStringLiteral("no transfers kept yet")
                : QStringLiteral("\"%1\" is not the number of a kept transfer, 1 to %2")
                      .arg(shown(invocation.arguments[0]))
                      .arg(entries.size()));
    const TransferHistory::Entry &entry = entries[number - 1];
    m_out << entry.origin.transferWord() << ' ' << entry.origin.port << ", firmware "
          << entry.origin.firmware << ", " << shownTime(entry.origin.time) << '\n'
          << shown(entry.path) << "\n\n";
    printSettings(entry.settings);
    return ExitCode::Success;
}

int CliApp::chart(const Invocation &invocation)
{
    return drawToFile(ChartCommands::Chart, invocation);
}

int CliApp::sheet(const Invocation &invocation)
{
    return drawToFile(ChartCommands::Sheet, invocation);
}

int CliApp::drawToFile(const QString &command, const Invocation &invocation)
{
    const QString &source = invocation.arguments[0];
    const QString &output = invocation.output;
    // The output name is checked before the source is loaded, so a wrong -o is reported as a usage
    // error without reading the source.
    if (const QString wrong = ChartCommands::outputProblem(command, output); !wrong.isEmpty())
        return usageError(wrong);
    const std::optional<SequencerSettings> settings = loadSettings(source);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    if (QString error; !ChartCommands::write(command, *settings, source, output, &error))
        return fail(ExitCode::Other, error);
    return ExitCode::Success;
}

int CliApp::diff(const Invocation &invocation)
{
    const QString &first = invocation.arguments[0];
    const QString &second = invocation.arguments[1];
    const std::optional<SequencerSettings> a = loadSettings(first);
    if (!a)
        return ExitCode::BadUsageOrFile;
    const std::optional<SequencerSettings> b = loadSettings(second);
    if (!b)
        return ExitCode::BadUsageOrFile;
    // Like diff, equal settings print nothing and end with Success, while any difference ends with
    // Other.
    if (*a == *b)
        return ExitCode::Success;
    const QStringList linesA = SettingsFile::settingLines(*a);
    const QStringList linesB = SettingsFile::settingLines(*b);
    m_out << "--- " << shown(first) << "\n+++ " << shown(second) << '\n';
    // The lines are compared by position, and each differing pair is printed as a "-" line
    // followed by a "+" line.
    for (int i = 0; i < linesA.size(); ++i) {
        if (linesA[i] != linesB[i])
            m_out << '-' << linesA[i] << "\n+" << linesB[i] << '\n';
    }
    return ExitCode::Other;
}
