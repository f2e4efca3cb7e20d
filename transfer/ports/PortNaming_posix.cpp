// SPDX-License-Identifier: GPL-3.0-or-later
// Linux, macOS and other POSIX systems: serial devices live in /dev.
#include "transfer/ports/PortNaming.h"

namespace PortNaming {

QString deviceForPort(int port)
{
    if (port <= 0)
        return QString();
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

QString deviceForName(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return name;
    return QLatin1String("/dev/") + name;
}

} // namespace PortNaming
