// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli: reads, writes, shows and compares the sequencer's settings
// from a console, with the same transfers as the window.
#include "Version.h"
#include "cli/ChartCommands.h"
#include "cli/CliApp.h"
#include "cli/HeadlessGui.h"
#include "cli/ProcessStart.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// Only the commands that draw start Qt's graphics, and those without a
// display.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    if (!ChartCommands::mayDraw(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    HeadlessGui::choosePlatform();
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    ProcessStart::holdClosedStandardStreams();
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trseq-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));
    return CliApp().run(ProcessStart::arguments(argc, argv));
}
