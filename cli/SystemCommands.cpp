// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli ports [--find] and report: what the system has, never a
// transfer.
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "transfer/ports/PortFinder.h"
#include "transfer/ports/SerialPortListing.h"
#include "transfer/procedures/EventLoopWait.h"

#include <QCoreApplication>
#include <QSysInfo>

using CliText::Name;
using CliText::shown;

namespace {

// Said in the usage and summary of ports alone.
const CommandOption Find{{QStringLiteral("find")}};

class PortsCommand : public Command
{
public:
    explicit PortsCommand(Console &console)
        : Command(console, {"ports",
                            "ports [--find]",
                            "list the serial ports found, with their details; --find waits for "
                            "the adapter to be plugged in and names its port",
                            0,
                            false,
                            {&Find},
                            {&Find}})
    {
    }
    int run(const Invocation &invocation) override { return ports(invocation); }

private:
    int ports(const Invocation &invocation);
    int findPort();
};

class ReportCommand : public Command
{
public:
    explicit ReportCommand(Console &console)
        : Command(console, {"report",
                            "report",
                            "a report to attach to a bug report: versions, system, serial ports, "
                            "how to trace the line",
                            0,
                            false,
                            {}})
    {
    }
    int run(const Invocation &invocation) override { return report(invocation); }

private:
    int report(const Invocation &);
};

int PortsCommand::ports(const Invocation &invocation)
{
    // --find replaces the listing, so the known ports are not printed.
    if (invocation.isSet(Find))
        return findPort();
    const QList<SerialPortEntry> found = availableSerialPorts();
    if (found.isEmpty())
        return fail(ExitCode::Success, QStringLiteral("no serial ports found"));
    for (const SerialPortEntry &port : found)
        m_out << port.shownLine() << '\n';
    return ExitCode::Success;
}

// Only the list of ports is read while the user plugs the adapter in.
int PortsCommand::findPort()
{
    // The instruction goes to standard error and is flushed at once, so it is seen before the wait
    // begins and standard output keeps only the port found.
    m_err << PortFinder::Instruction << " (waiting a minute)...\n";
    m_err.flush();
    EventLoopWait wait;
    // The finder reads the port list through SystemPortList's shared instance.
    PortFinder finder(SystemPortList::instance());
    // waitForNewPort runs the wait and gives an entry only for a port that appears while the wait
    // lasts; an empty result exits with Other.
    const std::optional<SerialPortEntry> found = finder.waitForNewPort(wait);
    if (!found)
        return fail(ExitCode::Other, QStringLiteral("no new serial port appeared within a minute; "
                                                    "check the cable and the adapter's driver"));
    // The port's line is printed alone on standard output, so a script can take it from there.
    m_out << found->shownLine() << '\n';
    return ExitCode::Success;
}

int ReportCommand::report(const Invocation &)
{
    // qVersion is the Qt library loaded at run time and QT_VERSION_STR the one the program was
    // built against; both are given because they can differ.
    m_out << Name << ' ' << QCoreApplication::applicationVersion() << '\n'
          << "System: " << shown(QSysInfo::prettyProductName()) << " ("
          << shown(QSysInfo::kernelType()) << ' ' << shown(QSysInfo::kernelVersion()) << ", "
          << shown(QSysInfo::currentCpuArchitecture()) << ")\n"
          << "Qt: " << qVersion() << " (built with " << QT_VERSION_STR << ")\n"
          << "Serial ports:\n";
    const QList<SerialPortEntry> found = availableSerialPorts();
    // An empty port list is stated in the report rather than left blank.
    if (found.isEmpty())
        m_out << "  none found\n";
    for (const SerialPortEntry &port : found)
        m_out << "  " << port.shownLine() << '\n';
    // The rule turns on the trseq.serial debug category, whose messages go to standard error; this
    // is why the example redirects with 2>.
    m_out << "Line trace: to record every byte sent and received, run the command that\n"
             "fails again with the trace on, and attach trace.txt as well:\n"
             "  QT_LOGGING_RULES=trseq.serial.debug=true trseq-cli read --port P 2> trace.txt\n"
             "  (on Windows: set QT_LOGGING_RULES=trseq.serial.debug=true first)\n";
    // The report always exits with Success.
    return ExitCode::Success;
}

} // namespace

std::unique_ptr<Command> Commands::ports(Console &console)
{
    return std::make_unique<PortsCommand>(console);
}

std::unique_ptr<Command> Commands::report(Console &console)
{
    return std::make_unique<ReportCommand>(console);
}
