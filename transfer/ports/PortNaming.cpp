// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/PortNaming.h"

#include "protocol/PrintableText.h"
#include "transfer/ports/NetworkPort.h"

#include <QRegularExpression>

namespace PortNaming {

QString labelForPort(int port)
{
    return QStringLiteral("COM%1").arg(port);
}

QString windowsDevicePath(const QString &device)
{
    static const QRegularExpression bareComPort(QStringLiteral("^COM[0-9]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (bareComPort.match(device).hasMatch())
        return QLatin1String("\\\\.\\") + device;
    return device;
}

bool namesSerialDevice(const QString &text)
{
    // Never a port number: taken as a name, the port refuses it and says why.
    if (PrintableText::containsControl(text))
        return true;
    // Any path: tested apart from the pattern, which would not match a name
    // carrying bytes that are not UTF-8 (see LocalFiles).
    if (text.size() > 1 && text.startsWith(QLatin1Char('/')))
        return true;
    static const QRegularExpression pattern(
        QStringLiteral("^(tty\\S+|cu\\.\\S+|COM[0-9]+|\\\\\\\\\\.\\\\\\S+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

std::optional<TypedPort> portForText(const QString &text)
{
    // Kept as typed, even when malformed: the port then refuses it and says
    // what is wrong with it.
    if (NetworkPort::isNetworkName(text))
        return TypedPort{0, text};
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber) {
        // Only as the selector's entries write it: " 1" and "07" are none.
        if (number >= 1 && number <= HighestPort && text == QString::number(number))
            return TypedPort{number, QString()};
        return std::nullopt;
    }
    if (namesSerialDevice(text))
        return TypedPort{0, text};
    return std::nullopt;
}

} // namespace PortNaming
