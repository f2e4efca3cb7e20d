// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli chart FILE|IMAGE -o OUT and sheet FILE|IMAGE -o OUT: one
// command class for both, each drawing a file (see ChartCommands).
#include "cli/ChartCommands.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"

namespace {

class DrawCommand : public Command
{
public:
    DrawCommand(Console &console, const QString &command, const Declaration &declaration)
        : Command(console, declaration), m_command(command)
    {
    }
    int run(const Invocation &invocation) override { return drawToFile(m_command, invocation); }

private:
    int drawToFile(const QString &command, const Invocation &invocation);

    const QString m_command;
};

int DrawCommand::drawToFile(const QString &command, const Invocation &invocation)
{
    const QString &source = invocation.arguments[0];
    const QString &output = invocation.output;
    if (const QString wrong = ChartCommands::outputProblem(command, source, output);
        !wrong.isEmpty())
        return usageError(wrong);
    std::optional<SettingsOrigin> origin;
    StationDescription description;
    const std::optional<SequencerSettings> settings = loadSettings(source, &origin, &description);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    if (QString error;
        !ChartCommands::write(command, *settings, description, source, origin, output, &error))
        return fail(ExitCode::Other, error);
    return ExitCode::Success;
}

} // namespace

std::unique_ptr<Command> Commands::chart(Console &console)
{
    return std::make_unique<DrawCommand>(
        console, ChartCommands::Chart,
        Command::Declaration{"chart",
                             "chart FILE|IMAGE -o OUT",
                             "the timing chart as a picture, OUT.svg or OUT.png",
                             1,
                             true,
                             {&CommonOptions::Output}});
}

std::unique_ptr<Command> Commands::sheet(Console &console)
{
    return std::make_unique<DrawCommand>(
        console, ChartCommands::Sheet,
        Command::Declaration{"sheet",
                             "sheet FILE|IMAGE -o OUT",
                             "a one-page station sheet as a PDF file: the settings in words, the "
                             "image and the timing chart",
                             1,
                             true,
                             {&CommonOptions::Output}});
}
