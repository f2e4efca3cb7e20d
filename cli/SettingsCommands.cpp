// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli show FILE|IMAGE and diff A B: settings files and images read,
// never a port.
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "storage/SettingsFile.h"

using CliText::shown;

namespace {

class ShowCommand : public Command
{
public:
    explicit ShowCommand(Console &console)
        : Command(console, {"show",
                            "show FILE|IMAGE",
                            "the settings in words and the TX and RX sequences",
                            1,
                            true,
                            {}})
    {
    }
    int run(const Invocation &invocation) override { return show(invocation); }

private:
    int show(const Invocation &invocation);
};

class DiffCommand : public Command
{
public:
    explicit DiffCommand(Console &console)
        : Command(console, {"diff",
                            "diff A B",
                            "the settings that differ between two files or 32-digit images",
                            2,
                            true,
                            {}})
    {
    }
    int run(const Invocation &invocation) override { return diff(invocation); }

private:
    int diff(const Invocation &invocation);
};

int ShowCommand::show(const Invocation &invocation)
{
    // loadSettings fills this beside the settings, and printSettings shows both together.
    StationDescription description;
    const std::optional<SequencerSettings> settings =
        loadSettings(invocation.arguments[0], nullptr, &description);
    // A load that fails exits with BadUsageOrFile; this method writes nothing for it.
    if (!settings)
        return ExitCode::BadUsageOrFile;
    printSettings(*settings, description);
    return ExitCode::Success;
}

int DiffCommand::diff(const Invocation &invocation)
{
    const QString &first = invocation.arguments[0];
    const QString &second = invocation.arguments[1];
    StationDescription stationA;
    StationDescription stationB;
    const std::optional<SequencerSettings> a = loadSettings(first, nullptr, &stationA);
    if (!a)
        return ExitCode::BadUsageOrFile;
    // B is loaded only after A has loaded, so a bad first argument stops the command before the
    // second is read.
    const std::optional<SequencerSettings> b = loadSettings(second, nullptr, &stationB);
    if (!b)
        return ExitCode::BadUsageOrFile;
    // Identical settings and identical station descriptions print nothing and exit with Success;
    // any difference ends in Other after the listing, as the diff tool does.
    if (*a == *b && stationA == stationB)
        return ExitCode::Success;
    const QStringList linesA = SettingsFile::settingLines(*a);
    const QStringList linesB = SettingsFile::settingLines(*b);
    // The headers name A with --- and B with +++, in the style of a unified diff.
    m_out << "--- " << shown(first) << "\n+++ " << shown(second) << '\n';
    // Setting lines are paired by index; for each pair that differs, A's line is printed with a -
    // and B's line just below it with a +.
    for (int i = 0; i < linesA.size(); ++i) {
        if (linesA[i] != linesB[i])
            m_out << '-' << linesA[i] << "\n+" << linesB[i] << '\n';
    }
    // A word only one of them says is a - or a + line alone.
    for (const SettingsFile::DescriptionChange &change :
         SettingsFile::descriptionChanges(stationA, stationB)) {
        // An empty before or after leaves its line out, so each change prints one or two lines.
        if (!change.before.isEmpty())
            m_out << '-' << change.before << '\n';
        if (!change.after.isEmpty())
            m_out << '+' << change.after << '\n';
    }
    // This is reached only when something differs, a station description alone included.
    return ExitCode::Other;
}

} // namespace

std::unique_ptr<Command> Commands::show(Console &console)
{
    return std::make_unique<ShowCommand>(console);
}

std::unique_ptr<Command> Commands::diff(Console &console)
{
    return std::make_unique<DiffCommand>(console);
}
