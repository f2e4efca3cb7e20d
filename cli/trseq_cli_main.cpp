// trseq-cli: reads, writes, shows and compares the sequencer's settings
// from a console, with the same transfers as the window.
#include "CliApp.h"
#include "ProcessStart.h"
#include "Version.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    ProcessStart::holdClosedStandardStreams();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trseq-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));
    return CliApp().run(ProcessStart::arguments(argc, argv));
}
