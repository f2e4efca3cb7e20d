#include "CliApp.h"

#include "ChartCommands.h"
#include "ConsoleTransfer.h"
#include "EventLoopWait.h"
#include "ExitCode.h"
#include "PortNaming.h"
#include "ProgressDisplay.h"
#include "SettingsFile.h"
#include "SettingsWords.h"
#include "SwitchingSequence.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <cstdio>

namespace {

const QString Name = QStringLiteral("trseq-cli");
constexpr int HighestPortNumber = 255;

// The setting lines of a file, without its comments and format line.
QStringList settingLines(const SequencerSettings &settings)
{
    QStringList lines;
    for (const QString &line : SettingsFile::write(settings).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) &&
            !line.startsWith(QLatin1String("format =")))
            lines << line;
    }
    return lines;
}

bool looksLikeImage(const QString &text)
{
    static const QRegularExpression image(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return image.match(text).hasMatch();
}

} // namespace

CliApp::CliApp() : m_out(stdout), m_err(stderr) {}

QString CliApp::helpText()
{
    return QStringLiteral(
        "Usage: trseq-cli COMMAND [ARGUMENTS]\n"
        "Reads, writes and shows the settings of a six-output T/R sequencer.\n"
        "\n"
        "Commands:\n"
        "  ports                      list the serial ports found, with descriptions\n"
        "  read [--port P] [-o FILE]  read the sequencer's settings into a settings\n"
        "                             file (standard output without -o)\n"
        "  write FILE [--port P]      write a settings file to the sequencer and check\n"
        "                             it by reading the settings back\n"
        "  show FILE|IMAGE            the settings in words and the TX and RX sequences\n"
        "  diff A B                   the settings that differ between two files or\n"
        "                             32-digit images\n"
        "  chart FILE|IMAGE -o OUT    the timing chart as a picture, OUT.svg or OUT.png\n"
        "  sheet FILE|IMAGE -o OUT    a one-page station sheet as a PDF file: the\n"
        "                             settings in words, the image and the timing chart\n"
        "\n"
        "Options:\n"
        "  --port P       the serial port: a number 1 to 255 (1 is COM1 on Windows,\n"
        "                 /dev/ttyS0 elsewhere) or a device such as /dev/ttyUSB0;\n"
        "                 without it, the TRSEQ_PORT environment variable\n"
        "  -o, --output FILE  the file that read, chart and sheet write\n"
        "  -h, --help     show this help\n"
        "  -v, --version  show the version\n"
        "\n"
        "A read takes about 7 seconds and a write about 8: the sequencer is given\n"
        "fixed times to answer. A progress bar shows on standard error when it is a\n"
        "terminal.\n"
        "\n"
        "Exit status:\n"
        "  0  success (diff: the settings are the same)\n"
        "  1  diff: the settings differ; anything else that went wrong, such as an\n"
        "     output file that cannot be written\n"
        "  2  bad usage, or a settings file or image that is refused\n"
        "  3  the serial port will not open\n"
        "  4  no answer from the sequencer, or one that is not sound\n"
        "  5  the write was not confirmed: the sequencer did not report the written\n"
        "     settings back\n");
}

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

int CliApp::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    parser.addOptions({help, version, port, output});
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        m_out << helpText();
        return ExitCode::Success;
    }
    if (parser.isSet(version)) {
        m_out << Name << ' ' << QCoreApplication::applicationVersion() << '\n';
        return ExitCode::Success;
    }

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = words.first();
    const QStringList rest = words.mid(1);
    const auto expect = [&](int count, bool takesPort, bool takesOutput) {
        if (rest.size() != count)
            return QStringLiteral("%1 takes %2 argument%3")
                .arg(command)
                .arg(count)
                .arg(count == 1 ? QString() : QStringLiteral("s"));
        if (parser.isSet(port) && !takesPort)
            return QStringLiteral("%1 takes no --port").arg(command);
        if (parser.isSet(output) && !takesOutput)
            return QStringLiteral("%1 takes no -o").arg(command);
        return QString();
    };
    const struct
    {
        QString name;
        int count;
        bool takesPort;
        bool takesOutput;
    } commands[] = {{QStringLiteral("ports"), 0, false, false},
                    {QStringLiteral("read"), 0, true, true},
                    {QStringLiteral("write"), 1, true, false},
                    {QStringLiteral("show"), 1, false, false},
                    {QStringLiteral("diff"), 2, false, false}};
    if (command == ChartCommands::Chart || command == ChartCommands::Sheet) {
        if (const QString wrong = expect(1, false, true); !wrong.isEmpty())
            return usageError(wrong);
        return drawToFile(command, rest[0], parser.value(output));
    }
    for (const auto &known : commands) {
        if (known.name != command)
            continue;
        if (const QString wrong = expect(known.count, known.takesPort, known.takesOutput);
            !wrong.isEmpty())
            return usageError(wrong);
        const QString portText =
            parser.isSet(port) ? parser.value(port) : qEnvironmentVariable(PortVariable);
        if (command == QLatin1String("ports"))
            return ports();
        if (command == QLatin1String("read"))
            return onPort(portText, [&](ConsoleTransfer &transfer) {
                return read(transfer, parser.value(output));
            });
        if (command == QLatin1String("write"))
            return onPort(portText,
                          [&](ConsoleTransfer &transfer) { return write(transfer, rest[0]); });
        if (command == QLatin1String("show"))
            return show(rest[0]);
        return diff(rest[0], rest[1]);
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}

int CliApp::ports()
{
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    if (found.isEmpty())
        return fail(ExitCode::Success, QStringLiteral("no serial ports found"));
    for (const QSerialPortInfo &info : found) {
        QString description = info.description();
        if (!info.manufacturer().isEmpty() && !description.contains(info.manufacturer()))
            description +=
                (description.isEmpty() ? QString() : QStringLiteral(", ")) + info.manufacturer();
        m_out << info.systemLocation();
        if (!description.isEmpty())
            m_out << "  " << description;
        m_out << '\n';
    }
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
                   .arg(port)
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
    if (!choosePort(transfer, port))
        return ExitCode::BadUsageOrFile;
    return command(transfer);
}

int CliApp::read(ConsoleTransfer &transfer, const QString &output)
{
    const ConsoleTransfer::Outcome outcome = transfer.read();
    if (outcome != ConsoleTransfer::Outcome::Success)
        return reportFailure(transfer, outcome);

    if (output.isEmpty()) {
        m_out << SettingsFile::write(transfer.settings());
        m_out.flush();
    } else if (QString error; !SettingsFile::save(output, transfer.settings(), &error)) {
        return fail(ExitCode::Other, error);
    }
    m_err << Name << ": read the settings from " << transfer.portLabel() << " (firmware "
          << transfer.firmware() << ")\n";
    return ExitCode::Success;
}

int CliApp::write(ConsoleTransfer &transfer, const QString &file)
{
    const SettingsFile::Parsed parsed = SettingsFile::load(file);
    if (!parsed.settings)
        return fail(ExitCode::BadUsageOrFile,
                    file + QStringLiteral(": ") + parsed.refusal.message());
    const ConsoleTransfer::Outcome outcome = transfer.write(*parsed.settings);
    if (outcome != ConsoleTransfer::Outcome::Success)
        return reportFailure(transfer, outcome);
    m_err << Name << ": wrote the settings to " << transfer.portLabel()
          << " and read them back (firmware " << transfer.firmware() << ")\n";
    return ExitCode::Success;
}

std::optional<SequencerSettings> CliApp::loadSettings(const QString &source)
{
    if (!QFileInfo::exists(source) && looksLikeImage(source)) {
        QString whatIsWrong;
        std::optional<SequencerSettings> settings = SequencerSettings::decode(source, &whatIsWrong);
        if (!settings)
            fail(ExitCode::BadUsageOrFile, source + QStringLiteral(": ") + whatIsWrong);
        return settings;
    }
    const SettingsFile::Parsed parsed = SettingsFile::load(source);
    if (!parsed.settings)
        fail(ExitCode::BadUsageOrFile, source + QStringLiteral(": ") + parsed.refusal.message());
    return parsed.settings;
}

int CliApp::show(const QString &source)
{
    const std::optional<SequencerSettings> settings = loadSettings(source);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    m_out << "Settings\n";
    for (const QString &line : settingLines(*settings))
        m_out << "  " << line << '\n';
    m_out << '\n' << SwitchingSequence::textCharts(*settings);
    return ExitCode::Success;
}

int CliApp::drawToFile(const QString &command, const QString &source, const QString &output)
{
    if (const QString wrong = ChartCommands::outputProblem(command, output); !wrong.isEmpty())
        return usageError(wrong);
    const std::optional<SequencerSettings> settings = loadSettings(source);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    if (QString error; !ChartCommands::write(command, *settings, source, output, &error))
        return fail(ExitCode::Other, error);
    return ExitCode::Success;
}

int CliApp::diff(const QString &first, const QString &second)
{
    const std::optional<SequencerSettings> a = loadSettings(first);
    if (!a)
        return ExitCode::BadUsageOrFile;
    const std::optional<SequencerSettings> b = loadSettings(second);
    if (!b)
        return ExitCode::BadUsageOrFile;
    if (*a == *b)
        return ExitCode::Success;
    const QStringList linesA = settingLines(*a);
    const QStringList linesB = settingLines(*b);
    m_out << "--- " << first << "\n+++ " << second << '\n';
    for (int i = 0; i < linesA.size(); ++i) {
        if (linesA[i] != linesB[i])
            m_out << '-' << linesA[i] << "\n+" << linesB[i] << '\n';
    }
    return ExitCode::Other;
}
