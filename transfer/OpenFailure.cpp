// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/OpenFailure.h"

#include "protocol/PrintableText.h"
#include "transfer/SerialPortListing.h"

#include <QStringList>

namespace {

// Treats the system's reason as saying another program holds the port: always on Windows, and
// elsewhere only when the reason contains "lock" or "busy" in any letter case.
bool saysBusy(const QString &reason)
{
#ifdef Q_OS_WIN
    // Serial ports have no permissions of their own on Windows: "access
    // denied" means another program holds the port.
    Q_UNUSED(reason);
    return true;
#endif
    return reason.contains(QLatin1String("lock"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

// Builds one line per reported port, with the location first and the adapter's own description in
// brackets, or its manufacturer when the description is empty. For example, /dev/ttyUSB0 with
// "FT232R USB UART" gives "/dev/ttyUSB0 (FT232R USB UART)".
QString availablePortsHint()
{
    QStringList lines;
    const QList<SerialPortEntry> ports = availableSerialPorts();
    for (const SerialPortEntry &port : ports) {
        // A USB adapter names itself; what it says is shown, never obeyed.
        const QString description = PrintableText::fromText(
            port.description.isEmpty() ? port.manufacturer : port.description);
        const QString location = PrintableText::fromText(port.device);
        lines << (description.isEmpty()
                      ? location
                      : location + QLatin1String(" (") + description + QLatin1Char(')'));
    }
    // An empty listing becomes cabling advice instead of a bare heading.
    if (lines.isEmpty())
        return QStringLiteral("No serial ports were found on this computer. "
                              "Check that the cable or USB adapter is plugged in.");
    return QStringLiteral("Serial ports found on this computer:\n") + lines.join(QLatin1Char('\n'));
}

QString hintFor(QSerialPort::SerialPortError error, const QString &reason)
{
    // Only permission and not-found errors get advice; any other error yields an empty hint, so
    // just the system's reason is shown.
    switch (error) {
    case QSerialPort::PermissionError:
        if (saysBusy(reason))
            return QStringLiteral("Another program is using this port. Close it and try again.");
        return QStringLiteral("You may not have permission to use serial ports. On Linux, add "
                              "your user to the group that owns them (often \"dialout\"), then "
                              "log out and back in.");
    case QSerialPort::DeviceNotFoundError:
        return availablePortsHint();
    default:
        return QString();
    }
}

} // namespace

OpenFailure OpenFailure::describe(const QString &portLabel, QSerialPort::SerialPortError error,
                                  const QString &systemReason)
{
    OpenFailure failure;
    // The label ends in ": "; the reason and the hint stay in their own fields and are not
    // appended here.
    failure.text = QLatin1String("Error opening ") + portLabel + QLatin1String(": ");
    failure.reason = systemReason;
    failure.hint = hintFor(error, systemReason);
    return failure;
}

QString OpenFailure::informativeText() const
{
    // Joins reason and hint with a blank line, dropping whichever is empty; if both are empty the
    // result is an empty string.
    if (hint.isEmpty())
        return reason;
    if (reason.isEmpty())
        return hint;
    return reason + QLatin1String("\n\n") + hint;
}
