// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli check FILE|IMAGE: the sequences against the station's switching
// times, never a port.
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "protocol/SwitchingCheck.h"

namespace {

// Bundles the check command for the shared Command base: the constructor hands over the name, the
// usage line, the summary and an argument count of 1, and run forwards to check.
class CheckCommand : public Command
{
public:
    explicit CheckCommand(Console &console)
        : Command(console, {"check",
                            "check FILE|IMAGE",
                            "each step's margin against the station's switching times, and any "
                            "hot switch",
                            1,
                            true,
                            {}})
    {
    }
    int run(const Invocation &invocation) override { return check(invocation); }

private:
    int check(const Invocation &invocation);
};

// The exit status tells three results apart: BadUsageOrFile when the source cannot be loaded,
// HotSwitch when the check finds a hot switch, and Success otherwise; in both of the last two
// cases the check's text is printed first.
int CheckCommand::check(const Invocation &invocation)
{
    StationDescription description;
    const std::optional<SequencerSettings> settings =
        loadSettings(invocation.arguments[0], nullptr, &description);
    if (!settings)
        return ExitCode::BadUsageOrFile;
    const SwitchingCheck check = SwitchingCheck::of(*settings, description);
    m_out << check.text();
    return check.hasHotSwitch() ? ExitCode::HotSwitch : ExitCode::Success;
}

} // namespace

// Factory for the table of commands; each call builds a new command bound to the given console.
std::unique_ptr<Command> Commands::check(Console &console)
{
    return std::make_unique<CheckCommand>(console);
}
