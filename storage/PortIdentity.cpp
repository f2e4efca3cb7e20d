// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/PortIdentity.h"

namespace PortIdentity {

namespace {

// The two schemes of a network port (see NetworkPort, which the transfers
// parse them with); storage sits below the transfers and only compares.
bool namesNetworkPort(const QString &portName)
{
    return portName.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive) ||
           portName.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive);
}

} // namespace

// A network port is its URL, whose scheme and host are the same in any
// case; it is never looked up as a file.
QString of(const QString &portName)
{
    if (namesNetworkPort(portName))
        return QStringLiteral("network:") + portName.toLower();
    return ofDevice(portName);
}

} // namespace PortIdentity
