// SPDX-License-Identifier: GPL-3.0-or-later
#include "Version.h"
#include "app/AppWindows.h"
#include "app/ControlNumbers.h"
#include "app/TRSeq_Ctl.h"
#include "app/WindowHistory.h"
#include "app/program/ConsoleOutput.h"
#include "app/program/StyleSheetOption.h"
#include "colours/Colours.h"
#include "colours/DesktopContrast.h"
#include "storage/TransferHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>

namespace {

const QString Name = QStringLiteral("trseq-setup");
const QString HelpAll = QStringLiteral("help-all");

struct Options
{
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption port;
    QCommandLineOption noHistory;
    QCommandLineOption highContrast;
};

Options describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Reads and writes the settings of a six-output T/R sequencer over a "
                       "serial line."));
    // Qt's own options (-platform, -stylesheet, -reverse) are single-dash
    // words; read as bundles of letters they would hold -h or -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Serial device to use, e.g. /dev/ttyUSB0 or COM3, or a network "
                       "port, rfc2217://HOST:PORT or tcp://HOST:PORT, instead of COM1."),
        QStringLiteral("device"));
    parser.addOption(port);
    const QCommandLineOption noHistory(
        QStringLiteral("no-history"),
        QStringLiteral("Keep no copy of the reads and writes in the history folder."));
    parser.addOption(noHistory);
    const QCommandLineOption highContrast(
        QStringLiteral("high-contrast"),
        QStringLiteral("Darken or lighten the window's colours until every text stands at least "
                       "4.5 : 1 from its background, as when the desktop asks for high "
                       "contrast."));
    parser.addOption(highContrast);
    return {help, version, port, noHistory, highContrast};
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// "--help" given as the port's value is a slip, not a device: nobody names
// a serial device after an option of this program.
bool namesOneOfOurOptions(const QString &text, const Options &options)
{
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    const QString name = text.mid(text.startsWith(QLatin1String("--")) ? 2 : 1);
    return name == HelpAll || options.help.names().contains(name) ||
           options.version.names().contains(name) || options.port.names().contains(name) ||
           options.noHistory.names().contains(name) || options.highContrast.names().contains(name);
}

int usageError(const QString &message)
{
    ConsoleOutput::printError(Name + QStringLiteral(": ") + message +
                              QStringLiteral(" (see --help)\n"));
    return 2;
}

// What can be told from the command line before the window system starts
// (so without a display): help, the version, and the mistakes that are
// certainly ours. Unknown options may be Qt's and wait for the second pass.
// Returns the exit status, or -1 to go on.
int answerBeforeTheWindows(int argc, char *argv[])
{
    const QStringList arguments = argumentsOf(argc, argv);
    QCommandLineParser parser;
    const Options options = describeOptions(parser);
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(options.help) || parser.isSet(HelpAll) || parser.isSet(options.version)) {
        // For the program's name in the usage line.
        QCoreApplication app(argc, argv);
        if (parser.isSet(options.version))
            ConsoleOutput::print(Name + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                                 QLatin1Char('\n'));
        else
            ConsoleOutput::print(parser.helpText());
        return 0;
    }
    if (!parsed && parser.unknownOptionNames().isEmpty())
        return usageError(parser.errorText());
    if (parser.isSet(options.port) && namesOneOfOurOptions(parser.value(options.port), options))
        return usageError(QStringLiteral("--port needs a device, not the option %1")
                              .arg(parser.value(options.port)));
    for (const QString &file : StyleSheetOption::files(arguments)) {
        if (const QString problem = StyleSheetOption::problem(file); !problem.isEmpty())
            return usageError(problem);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(Name);
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));
    if (const int status = answerBeforeTheWindows(argc, argv); status >= 0)
        return status;

    QApplication app(argc, argv);
    QCommandLineParser parser;
    const Options options = describeOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument ") +
                          parser.positionalArguments().first());

    // Before any window is made: the colours are chosen as each is built.
    Colours::setHighContrast(parser.isSet(options.highContrast) ||
                             DesktopContrast::asksForHighContrast(QGuiApplication::palette()));
    AppWindows windows;
    if (!parser.isSet(options.noHistory))
        Main_Form->transferHistory().setHistory(TransferHistory::fromEnvironment());
    if (parser.isSet(options.port))
        Main_Form->ComboBoxes[ControlNumbers::PortSelector]->setEditText(
            parser.value(options.port));
    Main_Form->show();
    return app.exec();
}
