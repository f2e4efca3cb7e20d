// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/OpenFailure.h"

#include "protocol/PrintableText.h"
#include "transfer/ports/NetworkPort.h"
#include "transfer/ports/PortSystem.h"
#include "transfer/ports/SerialPortListing.h"

#include <QStringList>

namespace {

// Program names exactly as the holder lookup reports them. busyAdvice and brailleServiceMayHaveIt
// compare against these with case-sensitive equality, so a differently spelled name is treated as
// any other program.
const QString BrailleService = QStringLiteral("brltty");
const QString ModemService = QStringLiteral("ModemManager");

// Names taken from the device, the system's databases or a holder's process pass through here
// before they go into a hint.
QString shown(const QString &text)
{
    return PrintableText::fromText(text);
}

// Each kind gets its own advice in adviceFor; Other gets none, so the failure then shows the
// system's reason alone.
enum class Cause { Denied, Busy, Missing, Other };

// A permission error is split by the facts: with WindowsFacts every refusal counts as Busy, since
// refusalMeansHeld there always returns true.
Cause causeOf(QSerialPort::SerialPortError error, const QString &reason, PortSystemFacts &facts)
{
    switch (error) {
    case QSerialPort::PermissionError:
        return facts.refusalMeansHeld(reason) ? Cause::Busy : Cause::Denied;
    case QSerialPort::DeviceNotFoundError:
        return Cause::Missing;
    default:
        return Cause::Other;
    }
}

// The USB serial chips (CH340, CH341, CP210x) that braille displays are
// built on, and that the braille display service therefore claims.
bool isBrailleClassChip(const SerialPortEntry &port)
{
    // The ids are compared as whole strings, so an entry without USB ids, or with any other pair,
    // is no match.
    const QString ids = port.usbIds();
    return ids == QLatin1String("1a86:7523") || ids == QLatin1String("1a86:5523") ||
           ids == QLatin1String("10c4:ea60");
}

// Octal, at least four digits, zero-padded: 0660 (decimal 432) gives "0660", 0600 gives "0600",
// and 04755 gives "4755".
QString modeText(int mode)
{
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

// Joining the group helps only when the device's mode lets that group read
// and write it, and never when the group is the system's own.
QString ownerAndModeAdvice(const QString &device, const DeviceAccess &access)
{
    const QString owned =
        QStringLiteral("%1 belongs to the user \"%2\" and the group \"%3\", "
                       "with mode %4: ")
            .arg(shown(device), shown(access.owner), shown(access.group), modeText(access.mode));
    // The superuser's group is tested first, so it gets its own reason even when the mode would
    // let that group read and write the device.
    const QString why = access.groupIsSuperuser
                            ? QStringLiteral("that group is the system's own, not one to join.")
                            : QStringLiteral("the mode does not let that group read and write "
                                             "it, so joining the group would not help.");
    return owned + why +
           QStringLiteral(" A udev rule that gives the device to the group of serial devices "
                          "with mode 0660 mends this: \"When the port will not open\" in the "
                          "README shows one.");
}

// Reached only when the group may read and write the device and is not the superuser's. It checks
// the user against that group in this order: has it in this process, is listed for it in the
// database, or neither.
QString joinGroupAdvice(const QString &device, const DeviceAccess &access, PortSystemFacts &facts)
{
    const QString user = facts.userName();
    const QString owns =
        QStringLiteral("%1 belongs to the group \"%2\"").arg(shown(device), shown(access.group));
    // The process already has the group, so neither the owner nor the mode explains the refusal.
    if (facts.hasGroupNow(access.group))
        return owns + QStringLiteral(", which the user \"%1\" has, and its mode %2 lets that "
                                     "group read and write it: something beyond the owner and "
                                     "the mode refuses the open, such as an access list or a "
                                     "security policy.")
                          .arg(shown(user), modeText(access.mode));
    // The database lists the user, but this process does not have the group, so the membership
    // came after the login began.
    if (facts.isListedInGroup(access.group))
        return owns + QStringLiteral(". The user \"%1\" was added to it after this login began: "
                                     "a new login is needed before the group counts, so log out "
                                     "and log in again (or restart the computer).")
                          .arg(shown(user));
    // arg fills %1 and %2 by number, not by position: the user goes into both places that say %2
    // and the group into the command's %1.
    return owns + QStringLiteral(", and the user \"%2\" is not in it. Add the user to the group "
                                 "with this command:\n    sudo usermod -aG %1 %2\nthen log out "
                                 "and log in again: a new login is needed before the group "
                                 "counts.")
                      .arg(shown(access.group), shown(user));
}

QString permissionAdvice(const QString &device, PortSystemFacts &facts)
{
    // An empty device comes from the describe overload without a device; it, a device that cannot
    // be looked up, and every device under WindowsFacts all get the general advice.
    const std::optional<DeviceAccess> access =
        device.isEmpty() ? std::nullopt : facts.accessOf(device);
    if (!access)
        return QStringLiteral("You may not have permission to use serial ports. On Linux, add "
                              "your user to the group that owns them (often \"dialout\"), then "
                              "log out and back in.");
    // When the mode or the group rules out joining, owner and mode are explained; otherwise
    // joining the group is the advice.
    if (access->groupIsSuperuser || !access->groupMayReadAndWrite())
        return ownerAndModeAdvice(device, *access);
    return joinGroupAdvice(device, *access, facts);
}

QString holderText(const PortHolder &holder)
{
    // Example: process 4321 named "minicom" gives "minicom (process 4321)"; an empty name gives "a
    // program (process 4321)".
    return QStringLiteral("%1 (process %2)")
        .arg(holder.program.isEmpty() ? QStringLiteral("a program") : shown(holder.program))
        .arg(holder.processId);
}

// Holders are read in list order. The first ModemManager holder returns its own advice at once and
// drops every other holder. The braille service is left out here, because brailleAdvice is added
// for it.
QString busyAdvice(const QList<PortHolder> &holders, PortHolderLookup &lookup)
{
    QStringList named;
    for (const PortHolder &holder : holders) {
        if (holder.program == ModemService)
            return holderText(holder) +
                   QStringLiteral(" is looking at the port, as it does for a few seconds after "
                                  "an adapter is plugged in: try again in a few seconds.");
        if (holder.program != BrailleService)
            named << holderText(holder);
    }
    // Only the braille service holds the port: the empty text is removed in adviceFor, which
    // leaves the braille advice alone.
    if (named.isEmpty() && !holders.isEmpty())
        return QString(); // the braille display service, explained on its own
    // No holder was seen: either none is visible to this program, or the system cannot list
    // holders.
    if (named.isEmpty()) {
        const QString unseen =
            QStringLiteral("Another program is using this port. Close it and try again.");
        // A service of another user hides its open files, but not its name.
        if (!lookup.isRunning(ModemService))
            return unseen;
        return unseen + QStringLiteral(" ModemManager is running: it looks at an adapter for a "
                                       "few seconds after it is plugged in, so if you have just "
                                       "plugged it in, try again in a few seconds.");
    }
    // Example: minicom (4321) and screen (99) give "Another program is using this port: minicom
    // (process 4321), screen (process 99). Close it and try again."
    return QStringLiteral("Another program is using this port: %1. Close it and try again.")
        .arg(named.join(QLatin1String(", ")));
}

QString brailleAdvice()
{
    return QStringLiteral(
        "The braille display service (brltty) is running. It takes USB serial adapters with "
        "CH340 or CP210x chips for braille displays, so such a port vanishes or stays busy. "
        "\"Choosing the port\" in the README shows how to keep it off the adapter while braille "
        "displays go on working.");
}

// True if the service is seen holding the device. Otherwise it is true when the device looks like
// one of its chips (a ttyUSB name, or a listed entry with a matching chip) and the service is
// running. Holders are empty unless the cause is Busy, so for Missing only the second test
// decides.
bool brailleServiceMayHaveIt(const QString &device, const QList<PortHolder> &holders,
                             const QList<SerialPortEntry> &ports, PortHolderLookup &lookup)
{
    for (const PortHolder &holder : holders) {
        if (holder.program == BrailleService)
            return true;
    }
    // Once true it stays true: each listed entry can only add a match.
    bool chipOfThatKind = device.contains(QLatin1String("ttyUSB"));
    for (const SerialPortEntry &port : ports)
        chipOfThatKind = chipOfThatKind || (port.device == device && isBrailleClassChip(port));
    return chipOfThatKind && lookup.isRunning(BrailleService);
}

QString macTwinAdvice(const QString &device)
{
    // Example: "/dev/tty.usbserial-1" gives the twin "/dev/cu.usbserial-1". Any other device gives
    // an empty text, which adviceFor removes.
    const QString callIn = QStringLiteral("/dev/tty.");
    if (!device.startsWith(callIn))
        return QString();
    const QString twin = QLatin1String("/dev/cu.") + device.mid(callIn.size());
    return QStringLiteral("On macOS use %1 instead: the /dev/tty. name of a port waits for a "
                          "modem's carrier signal, which the sequencer never gives.")
        .arg(shown(twin));
}

QString portsThatExist(const QList<SerialPortEntry> &ports)
{
    if (ports.isEmpty())
        return QStringLiteral("No serial ports were found on this computer. "
                              "Check that the cable or USB adapter is plugged in.");
    QStringList lines;
    QStringList numbers;
    for (const SerialPortEntry &port : ports) {
        lines << port.shownLine();
        // Only entries with a number above zero go into the COM line, and the line is left out
        // when none has one.
        if (port.portNumber > 0)
            numbers << QString::number(port.portNumber);
    }
    QString text =
        QStringLiteral("Serial ports found on this computer:\n") + lines.join(QLatin1Char('\n'));
    if (!numbers.isEmpty())
        text += QStringLiteral("\nCOM port numbers present: ") + numbers.join(QLatin1String(", "));
    return text;
}

// Builds the hint from parts joined by blank lines. Example: a Busy /dev/ttyUSB0 held only by
// brltty gets an empty busyAdvice plus the prepended braille advice, so the braille advice alone
// is the result.
QString adviceFor(Cause cause, const QString &device, const PortEnvironment &environment)
{
    if (cause == Cause::Other)
        return QString();
    if (cause == Cause::Denied)
        return permissionAdvice(device, *environment.facts);
    // Holders are looked up only for a Busy named device. Ports are listed for Missing, and for
    // any named device so that the braille chip test has entries.
    const QList<PortHolder> holders = device.isEmpty() || cause != Cause::Busy
                                          ? QList<PortHolder>()
                                          : environment.holders->holdersOf(device);
    const QList<SerialPortEntry> ports = cause == Cause::Missing || !device.isEmpty()
                                             ? environment.ports->ports()
                                             : QList<SerialPortEntry>();
    QStringList parts;
    if (cause == Cause::Busy) {
        parts << busyAdvice(holders, *environment.holders);
    } else {
        parts << macTwinAdvice(device) << portsThatExist(ports);
    }
    if (!device.isEmpty() && brailleServiceMayHaveIt(device, holders, ports, *environment.holders))
        parts.prepend(brailleAdvice());
    // Drops the empty parts (a non-tty. device's twin, a brltty-only busyAdvice), so the join
    // leaves no stray blank lines.
    parts.removeAll(QString());
    return parts.join(QLatin1String("\n\n"));
}

} // namespace

OpenFailure OpenFailure::describe(const QString &portLabel, const QString &device,
                                  QSerialPort::SerialPortError error, const QString &systemReason,
                                  const PortEnvironment &environment)
{
    OpenFailure failure;
    // The text is always set and ends in ": ", so message() puts the reason on the same line:
    // "Error opening COM3: " followed by the reason.
    failure.text = QLatin1String("Error opening ") + portLabel + QLatin1String(": ");
    failure.reason = systemReason;
    // Groups, holders and the ports of this computer say nothing of a
    // server's port: its reason says it all.
    if (NetworkPort::isNetworkName(device) || NetworkPort::isNetworkName(portLabel))
        return failure;
    failure.hint = adviceFor(causeOf(error, systemReason, *environment.facts), device, environment);
    return failure;
}

OpenFailure OpenFailure::describe(const QString &portLabel, QSerialPort::SerialPortError error,
                                  const QString &systemReason)
{
    // With no device: Denied gets the general advice, Missing lists this system's ports, and Busy
    // gets busyAdvice with no holders.
    return describe(portLabel, QString(), error, systemReason, PortEnvironment::system());
}

QString OpenFailure::informativeText() const
{
    // When either part is empty, the other is returned alone, with no blank lines around it.
    if (hint.isEmpty())
        return reason;
    if (reason.isEmpty())
        return hint;
    return reason + QLatin1String("\n\n") + hint;
}

QString OpenFailure::message() const
{
    if (hint.isEmpty())
        return text + reason;
    // A single line feed, not a blank line: the reason stays on the text's line and the hint
    // starts the next one.
    return text + reason + QLatin1Char('\n') + hint;
}
