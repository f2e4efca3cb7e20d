// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Command.h"

#include "cli/CliApp.h"
#include "cli/ConsoleTransfer.h"
#include "cli/ExitCode.h"
#include "protocol/SwitchingSequence.h"
#include "storage/SettingsFile.h"
#include "transfer/ports/NetworkPort.h"
#include "transfer/ports/PortNaming.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

using CliText::shown;

namespace {

// Only text of exactly 32 hexadecimal digits, in either case, counts as an image; any other text,
// including an empty one, goes to loadSettings as a file name.
bool looksLikeImage(const QString &text)
{
    // Static, so the pattern is built once and shared by every call.
    static const QRegularExpression image(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return image.match(text).hasMatch();
}

} // namespace

// Takes names.first(), so every option must declare at least one name: a one-letter name gets one
// dash, any longer name two, so Output shows as "-o" and Port as "--port".
QString CommandOption::shownName() const
{
    const QString &first = names.first();
    return (first.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + first;
}

// Each name is dashed as in shownName and joined in declared order, with valueName after them:
// Output gives "-o, --output FILE", and a switch with no value name gives its names alone.
QString CommandOption::helpLabel() const
{
    QStringList shownNames;
    for (const QString &name : names)
        shownNames << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    const QString label = shownNames.join(QStringLiteral(", "));
    return valueName.isEmpty() ? label : label + QLatin1Char(' ') + valueName;
}

namespace CommonOptions {

// The %1 and %2 are filled in once, when this object is made, from PortNaming::HighestPort and the
// environment variable's name; namesFile stays false here.
const CommandOption Port{
    {QStringLiteral("port")},
    QStringLiteral("P"),
    QStringLiteral("the serial port: a number 1 to %1 (1 is COM1 on Windows, /dev/ttyS0 "
                   "elsewhere), a device such as /dev/ttyUSB0, or a port served over "
                   "the network: rfc2217://HOST:PORT (this program sets the far line) or "
                   "tcp://HOST:PORT (raw); without it, the %2 environment variable")
        .arg(PortNaming::HighestPort)
        .arg(QLatin1String(CliApp::PortVariable))};

// namesFile is set, so an empty -o value is refused.
const CommandOption Output{{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("FILE"),
                           QStringLiteral("the file that read, chart and sheet write"),
                           true};

} // namespace CommonOptions

// The stream references are taken once here, so the console has to outlive every command made with
// it.
Command::Command(Console &console, const Declaration &declaration)
    : m_console(console), m_out(console.out()), m_err(console.err()), m_declaration(declaration)
{
}

namespace CliText {

// The kept time is converted to the local zone before it is formatted, with a 24-hour clock.
QString shownTime(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace CliText

// Three checks run in order (empty text, text no port form accepts, a malformed network URL); each
// prints a usage error and returns false with the transfer left unchanged, so the caller must
// return the bad-usage status itself.
bool Command::choosePort(ConsoleTransfer &transfer, const QString &port)
{
    if (port.isEmpty()) {
        usageError(QStringLiteral("no port given: use --port P or set %1")
                       .arg(QLatin1String(CliApp::PortVariable)));
        return false;
    }
    const std::optional<PortNaming::TypedPort> typed = PortNaming::portForText(port);
    if (!typed) {
        usageError(QStringLiteral("\"%1\" is not a port number from 1 to %2 or a serial device")
                       .arg(shown(port))
                       .arg(PortNaming::HighestPort));
        return false;
    }
    // A mistyped URL is a mistake on the command line, as a port number
    // out of range is, not a port that would not open.
    if (QString why; NetworkPort::isNetworkName(port) && !NetworkPort::parse(port, &why)) {
        usageError(QStringLiteral("\"%1\" is not a network port: %2").arg(shown(port), why));
        return false;
    }
    // portForText gives either a device path or a number; an empty device means the number
    // applies, and setPortNumber also clears any device set earlier.
    if (typed->device.isEmpty())
        transfer.setPortNumber(typed->number);
    else
        transfer.setDevice(typed->device);
    return true;
}
// A file of that name wins over the image reading, so a file named with 32 hex digits still loads
// as a file; failures are printed here and give none, and the caller returns the status itself.
std::optional<SequencerSettings> Command::loadSettings(const QString &source,
                                                       std::optional<SettingsOrigin> *origin,
                                                       StationDescription *description)
{
    if (looksLikeImage(source) && !QFileInfo::exists(source)) {
        QString whatIsWrong;
        std::optional<SequencerSettings> settings = SequencerSettings::decode(source, &whatIsWrong);
        if (!settings)
            fail(ExitCode::BadUsageOrFile, source + QStringLiteral(": ") + whatIsWrong);
        return settings;
    }
    const SettingsFile::Parsed parsed = SettingsFile::load(source);
    if (!parsed.settings)
        fail(ExitCode::BadUsageOrFile,
             shown(source) + QStringLiteral(": ") + parsed.refusal.message());
    // Either out-parameter may be null and is then skipped; these are assigned even when the load
    // failed.
    if (origin)
        *origin = parsed.origin;
    if (description)
        *description = parsed.description;
    return parsed.settings;
}

// Every line is indented two spaces under its heading; the Station block, with a blank line before
// it, appears only for a described station, and the charts always follow after a blank line.
void Command::printSettings(const SequencerSettings &settings,
                            const StationDescription &description)
{
    m_out << "Settings\n";
    for (const QString &line : SettingsFile::settingLines(settings))
        m_out << "  " << line << '\n';
    if (!description.isEmpty()) {
        m_out << "\nStation\n";
        for (const QString &line : SettingsFile::descriptionLines(description))
            m_out << "  " << line << '\n';
    }
    m_out << '\n' << SwitchingSequence::textCharts(settings);
}

// An empty list prints nothing, not even the heading.
void Command::printHotSwitches(const QStringList &hotSwitches)
{
    if (hotSwitches.isEmpty())
        return;
    m_out << "Hot switches:\n";
    for (const QString &line : hotSwitches)
        m_out << "  " << line << '\n';
}

// When the environment turns history off, the message names the variable and its off value; fail's
// status is dropped, so callers return ExitCode::Other themselves.
std::optional<TransferHistory> Command::historyOrSay()
{
    std::optional<TransferHistory> history = TransferHistory::fromEnvironment();
    if (!history)
        fail(ExitCode::Other, QStringLiteral("no history is kept: %1 is %2")
                                  .arg(QLatin1String(TransferHistory::Variable),
                                       QLatin1String(TransferHistory::Off)));
    return history;
}
