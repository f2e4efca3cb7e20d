// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsOrigin.h"

#include "protocol/PrintableText.h"

#include <QCoreApplication>
#include <QList>

namespace {

const QString ReadFrom = QStringLiteral("# read from: ");
const QString &WrittenTo = SettingsOrigin::WrittenToLead;
const QString &Firmware = SettingsOrigin::FirmwareLead;
const QString Time = QStringLiteral("# time: ");
const QString By = QStringLiteral("# by: ");

// Milliseconds and the offset from UTC: the order of two transfers in the
// same second, and the same moment read back on any machine.
QString timeText(const QDateTime &time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A value from a file, as it was written: one line, shown as it may be shown.
QString valueAfter(const QString &line, const QString &start)
{
    return PrintableText::withControlsEscaped(line.mid(start.size()));
}

} // namespace

SettingsOrigin SettingsOrigin::of(Transfer transfer, const QString &device,
                                  const QByteArray &firmware, const QDateTime &time,
                                  const QString &tool)
{
    return {transfer, portName(device), PrintableText::fromFirmware(firmware), time,
            PrintableText::fromText(tool)};
}

QString SettingsOrigin::portName(const QString &device)
{
    const QLatin1String windowsDevices("\\\\.\\");
    const bool prefixed =
        device.startsWith(windowsDevices) && device.size() > windowsDevices.size();
    return PrintableText::fromText(prefixed ? device.mid(windowsDevices.size()) : device);
}

QString SettingsOrigin::thisProgram()
{
    const QString name = QCoreApplication::applicationName() + QLatin1Char(' ') +
                         QCoreApplication::applicationVersion();
    return name.trimmed();
}

QString SettingsOrigin::transferWord() const
{
    return transfer == Transfer::Read ? QStringLiteral("read") : QStringLiteral("write");
}

QString SettingsOrigin::commentLines() const
{
    return (transfer == Transfer::Read ? ReadFrom : WrittenTo) + port + QLatin1Char('\n') +
           Firmware + firmware + QLatin1Char('\n') + Time + timeText(time) + QLatin1Char('\n') +
           By + tool + QLatin1Char('\n');
}

// Only the comment block at the head of the file is looked at: an origin is
// never taken from a comment further down.
std::optional<SettingsOrigin> SettingsOrigin::fromFile(const QByteArray &contents)
{
    SettingsOrigin origin;
    bool transferNamed = false;
    for (const QByteArray &bytes : contents.left(4096).split('\n')) {
        QString line = QString::fromUtf8(bytes);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.startsWith(QLatin1Char('#')))
            break;
        if (line.startsWith(ReadFrom) || line.startsWith(WrittenTo)) {
            const bool read = line.startsWith(ReadFrom);
            origin.transfer = read ? Transfer::Read : Transfer::Write;
            origin.port = valueAfter(line, read ? ReadFrom : WrittenTo);
            transferNamed = true;
        } else if (line.startsWith(Firmware)) {
            origin.firmware = valueAfter(line, Firmware);
        } else if (line.startsWith(Time)) {
            origin.time = QDateTime::fromString(line.mid(Time.size()).trimmed(), Qt::ISODateWithMs);
        } else if (line.startsWith(By)) {
            origin.tool = valueAfter(line, By);
        }
    }
    if (!transferNamed || !origin.time.isValid())
        return std::nullopt;
    return origin;
}

bool operator==(const SettingsOrigin &a, const SettingsOrigin &b)
{
    return a.transfer == b.transfer && a.port == b.port && a.firmware == b.firmware &&
           a.time == b.time && a.tool == b.tool;
}
