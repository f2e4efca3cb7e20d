// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: port n is COMn, opened by its \\.\ path; a name is kept as typed.
#include "transfer/ports/PortNaming.h"

namespace PortNaming {

QString deviceForPort(int port)
{
    if (port <= 0)
        return QString();
    return windowsDevicePath(labelForPort(port));
}

QString deviceForName(const QString &name)
{
    return name;
}

} // namespace PortNaming
