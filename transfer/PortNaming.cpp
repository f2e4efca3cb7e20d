// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/PortNaming.h"

#include "protocol/PrintableText.h"

#include <QRegularExpression>

namespace PortNaming {

QString deviceForPort(int port)
{
    if (port <= 0)
        return QString();
#ifdef Q_OS_WIN
    return windowsDevicePath(labelForPort(port));
#else
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

#ifdef Q_OS_WIN
QString deviceForName(const QString &name)
{
    return name;
}
#else
QString deviceForName(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return name;
    return QLatin1String("/dev/") + name;
}
#endif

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

} // namespace PortNaming
