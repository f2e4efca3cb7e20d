// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: a serial device is its name, COM7 or \\.\COM7, in any case.
#include "storage/PortIdentity.h"

namespace PortIdentity {

QString ofDevice(const QString &portName)
{
    const QLatin1String devices("\\\\.\\");
    const QString name = portName.startsWith(devices) ? portName.mid(devices.size()) : portName;
    return name.toUpper();
}

} // namespace PortIdentity
