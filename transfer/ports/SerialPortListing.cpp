// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/SerialPortListing.h"

#include "protocol/PrintableText.h"
#include "transfer/ports/PortSystem.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

// Returns the number in a Windows port name, matched whole and in any case. "COM7" and "com7" give
// 7, while "COM", "COM7a" and "ttyUSB0" give 0, which callers read as no port number; digits too
// large for an int also give 0, as toInt fails.
int comNumber(const QString &name)
{
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Gives four lower-case hex digits padded with zeros: 0x403 gives "0403". The width is a minimum,
// so values above 0xFFFF come out longer.
QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// With no slash, lastIndexOf gives -1 and mid(0) keeps the whole text, so "COM7" stays "COM7" and
// "/dev/ttyUSB0" gives "ttyUSB0".
QString lastPart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString SerialPortEntry::usbIds() const
{
    // A pair is shown only when both ids are known; one alone gives nothing.
    if (vendorId < 0 || productId < 0)
        return QString();
    return hex4(vendorId) + QLatin1Char(':') + hex4(productId);
}

QString SerialPortEntry::details() const
{
    QStringList parts;
    // The friendly name goes first when there is one, since it already carries the description.
    if (!friendlyName.isEmpty())
        parts << friendlyName;
    else if (!description.isEmpty())
        parts << description;
    // The check looks at the parts so far as one text, case-sensitively, so "FTDI FT232R" is not
    // followed by a second "FTDI".
    if (!manufacturer.isEmpty() && !parts.join(QString()).contains(manufacturer))
        parts << manufacturer;
    if (!usbIds().isEmpty())
        parts << QLatin1String("USB ") + usbIds();
    if (!serialNumber.isEmpty())
        parts << QLatin1String("serial ") + serialNumber;
    if (!stableName.isEmpty())
        parts << stableName;
    // Escaping comes after all the checks above, so they compare the device's own text, not its
    // escaped form.
    for (QString &part : parts)
        part = PrintableText::fromText(part);
    return parts.join(QLatin1String(", "));
}

QString SerialPortEntry::shownLine() const
{
    const QString more = details();
    // Windows users know a port as COM5, not as the path \\.\COM5 it opens by.
    const QString name =
        portNumber > 0 ? QStringLiteral("COM%1").arg(portNumber) : PrintableText::fromText(device);
    // Two spaces part the name from the details; with no details the line is the name alone.
    return more.isEmpty() ? name : name + QLatin1String("  ") + more;
}

QStringList SerialPortEntry::typedNames() const
{
    // A device with no slash appears twice here, and removeDuplicates drops the copy. Empty
    // friendly or stable names go through removeAll, and the order stays device first:
    // "/dev/ttyUSB0" gives "/dev/ttyUSB0", "ttyUSB0", then its stable name.
    QStringList names{device, lastPart(device)};
    if (portNumber > 0)
        names << QStringLiteral("COM%1").arg(portNumber);
    names << friendlyName << stableName;
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

QList<SerialPortEntry> SystemPortList::ports()
{
    // The stable names are fetched once per listing and keyed by the same device text that
    // systemLocation gives each port.
    const QHash<QString, QString> stable = PortSystem::stableNames();
    QList<SerialPortEntry> ports;
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : found) {
        SerialPortEntry port{info.systemLocation(), info.description(), info.manufacturer()};
        port.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.vendorId = info.vendorIdentifier();
            port.productId = info.productIdentifier();
        }
        port.stableName = stable.value(port.device);
        // The number comes from portName, the bare name, not from systemLocation; a name like
        // ttyUSB0 gives 0, so there is no friendly name.
        port.portNumber = comNumber(info.portName());
        // Windows names a port in Device Manager by its description and number.
        if (port.portNumber > 0)
            port.friendlyName = (info.description().isEmpty() ? QStringLiteral("Serial Port")
                                                              : info.description()) +
                                QStringLiteral(" (COM%1)").arg(port.portNumber);
        ports.append(port);
    }
    return ports;
}

SystemPortList &SystemPortList::instance()
{
    // The single shared instance is made on first use, and every availableSerialPorts call goes
    // through it.
    static SystemPortList system;
    return system;
}

QList<SerialPortEntry> RecordedPortList::ports()
{
    // An empty recording gives an empty list and does not count the look-up.
    if (m_lists.isEmpty())
        return {};
    // After the last list, that list keeps coming back while m_lookUps still counts each call:
    // with two lists, four look-ups take turns 0, 1, 1, 1.
    const int turn = std::min(m_lookUps, int(m_lists.size()) - 1);
    ++m_lookUps;
    return m_lists.at(turn);
}

QList<SerialPortEntry> availableSerialPorts()
{
    return SystemPortList::instance().ports();
}
