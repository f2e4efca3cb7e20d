#include "AppWindows.h"
#include "TRSeq_Ctl.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trseq-setup"));
    QApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));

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
    if (!parser.parse(QApplication::arguments())) {
        QTextStream(stderr) << "trseq-setup: " << parser.errorText() << " (see --help)\n";
        return 2;
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "trseq-setup " << QApplication::applicationVersion() << '\n';
        return 0;
    }

    AppWindows windows;
    if (parser.isSet(portOption))
        Main_Form->ComboBoxes[11]->setEditText(parser.value(portOption));
    Main_Form->show();
    return app.exec();
}
