/*
 * Handles the command line, then opens the main window. Help and version requests run on a
 * console-only application and print without needing a display. A parse error or any positional
 * argument prints a message to the error stream and exits with 2. Otherwise the windows are built,
 * a --port value is typed into the port selector, and the event loop runs until the program quits.
 */
#include "AppWindows.h"
#include "ConsoleOutput.h"
#include "ControlNumbers.h"
#include "TRSeq_Ctl.h"
#include "Version.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>

#include <cstring>
#include <memory>

namespace {

// --help and --version must answer without a display, so they are spotted
// before the GUI starts.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("trseq-setup"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));
    std::unique_ptr<QCoreApplication> app;
    // The application object has to exist before the parser reads QCoreApplication::arguments, so
    // the choice between a console and a GUI application is made from the raw argv.
    if (asksForHelpOrVersion(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads and writes the settings of a six-output T/R sequencer over a "
                       "serial line."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("Serial device to use, e.g. /dev/ttyUSB0 or COM3, instead of COM1."),
        QStringLiteral("device"));
    parser.addOption(portOption);
    if (!parser.parse(QCoreApplication::arguments())) {
        ConsoleOutput::printError(QStringLiteral("trseq-setup: ") + parser.errorText() +
                                  QStringLiteral(" (see --help)\n"));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        ConsoleOutput::print(parser.helpText());
        return 0;
    }
    if (parser.isSet(versionOption)) {
        ConsoleOutput::print(QStringLiteral("trseq-setup ") +
                             QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    // Only options are accepted: "trseq-setup COM3" is refused with exit code 2, and the device
    // must be given as --port COM3.
    if (!parser.positionalArguments().isEmpty()) {
        ConsoleOutput::printError(QStringLiteral("trseq-setup: unexpected argument ") +
                                  parser.positionalArguments().first() +
                                  QStringLiteral(" (see --help)\n"));
        return 2;
    }

    AppWindows windows;
    // The value goes in as edit text rather than as a list choice, so a device path such as
    // /dev/ttyUSB0 is accepted as well as a listed number.
    if (parser.isSet(portOption))
        Main_Form->ComboBoxes[ControlNumbers::PortSelector]->setEditText(parser.value(portOption));
    Main_Form->show();
    return app->exec();
}
