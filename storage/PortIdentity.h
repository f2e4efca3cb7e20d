// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Which device a port's name stands for, so that every name of one device
// is one port: /dev/ttyS0, /dev/../dev/ttyS0 and a /dev/serial/by-id link
// to it on Linux, COM7 and \\.\com7 on Windows; RFC2217://Host:2000 and
// rfc2217://host:2000 for a network port. Only the name is looked at, never
// the device opened. Devices have one back end a system (ofDevice):
// PortIdentity_posix.cpp, PortIdentity_windows.cpp.
namespace PortIdentity {

// The same text for two names of one device; a name whose device is not
// there now stands for itself, its path made plain.
QString of(const QString &portName);
// The same for a serial device's name, the system's own.
QString ofDevice(const QString &portName);

inline bool same(const QString &a, const QString &b)
{
    return a == b || of(a) == of(b);
}

} // namespace PortIdentity
