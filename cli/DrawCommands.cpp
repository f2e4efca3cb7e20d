// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli chart FILE|IMAGE -o OUT and sheet FILE|IMAGE -o OUT: one
// command class for both, each drawing a file (see ChartCommands).
#include "cli/ChartCommands.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "render/StationSheet.h"

using CliText::shown;

namespace {

// Only sheet declares and explains --paper, so its --help entry comes with sheet.
const CommandOption Paper{
    {QStringLiteral("paper")},
    QStringLiteral("SIZE"),
    QStringLiteral("sheet: a4 or letter; without it, the paper size of the user's locale")};

// The paper --paper names, or the locale's; none when it names another.
std::optional<StationSheet::Paper> paperOf(const Invocation &invocation)
{
    // Without --paper the locale's size is used; with it, paperNamed decides, and a name it does
    // not know gives none, which drawToFile reports as a usage error.
    if (!invocation.isSet(Paper))
        return StationSheet::defaultPaper();
    return StationSheet::paperNamed(invocation.given.value(&Paper));
}

// One class serves both commands: m_command, handed to ChartCommands, is what makes it draw a
// chart or a sheet.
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

// The output and --paper are both checked before the source is loaded, so a bad command line is
// reported without reading any file; a load failure has already been printed by loadSettings, so
// only its status is returned.
int DrawCommand::drawToFile(const QString &command, const Invocation &invocation)
{
    // Takes the first argument without checking, relying on the declared count of 1.
    const QString &source = invocation.arguments[0];
    const QString &output = invocation.output;
    if (const QString wrong = ChartCommands::outputProblem(command, source, output);
        !wrong.isEmpty())
        return usageError(wrong);
    const std::optional<StationSheet::Paper> paper = paperOf(invocation);
    if (!paper)
        return usageError(QStringLiteral("--paper takes %1 or %2, not \"%3\"")
                              .arg(StationSheet::paperName(StationSheet::Paper::A4),
                                   StationSheet::paperName(StationSheet::Paper::Letter),
                                   shown(invocation.given.value(&Paper))));
    std::optional<SettingsOrigin> origin;
    StationDescription description;
    const std::optional<SequencerSettings> settings = loadSettings(source, &origin, &description);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    // Origin and description go along with the settings, so a described station's sheet can carry
    // them; a drawing failure is reported with status Other, not as bad usage.
    if (QString error; !ChartCommands::write(command, *settings, description, source, origin,
                                             output, *paper, &error))
        return fail(ExitCode::Other, error);
    return ExitCode::Success;
}

} // namespace

// chart declares only the common -o and explains no option of its own.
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

// sheet takes -o and --paper and explains --paper, so that entry appears in --help with it.
std::unique_ptr<Command> Commands::sheet(Console &console)
{
    return std::make_unique<DrawCommand>(
        console, ChartCommands::Sheet,
        Command::Declaration{"sheet",
                             "sheet FILE|IMAGE -o OUT",
                             "a one-page station sheet as a PDF file: the settings in words, the "
                             "image and the timing chart; a described station's with its name, "
                             "its outputs and any hot switch",
                             1,
                             true,
                             {&CommonOptions::Output, &Paper},
                             {&Paper}});
}
