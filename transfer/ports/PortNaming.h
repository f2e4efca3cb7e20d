// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// How port numbers and the port selector's text map to serial devices.
// deviceForPort and deviceForName are the system's own, one file each
// (PortNaming_posix.cpp, PortNaming_windows.cpp), chosen by the build.
namespace PortNaming {

// Ports are numbered 1 to this, in the window's selector and on the command
// line alike.
inline constexpr int HighestPort = 255;

// What a text typed for the port names: a port number, or a device or a
// network port (then number is 0).
struct TypedPort
{
    int number = 0;
    QString device;
};

// The one rule for text typed as the port, in the window and the console:
// a number from 1 to HighestPort written as the selector's entries write it
// ("7") is that port, any other number (" 7", "07", "0", "256") none; text
// starting rfc2217:// or tcp:// is a network port (NetworkPort), as typed;
// other text is a device when namesSerialDevice says so, else none.
std::optional<TypedPort> portForText(const QString &text);

// Port n is \\.\COMn on Windows and /dev/ttyS(n-1) elsewhere, the usual PC
// mapping; 0 and negative numbers name no device.
QString deviceForPort(int port);

// The device a named port opens. Elsewhere than on Windows a name without a
// slash (ttyS0, ttyACM0, cu.usbserial-1420) is the device of that name in
// /dev, never a file in the working folder; paths and Windows names are kept.
QString deviceForName(const QString &name);

// The path Windows opens for a serial device: a bare COMn becomes \\.\COMn,
// the only form that reaches COM10 and above; anything else is kept.
QString windowsDevicePath(const QString &device);

// "COM7" for port numbers, the device itself for named devices.
QString labelForPort(int port);

// True when the text names a serial device rather than a port number:
// an absolute path (/dev/ttyUSB0, /dev/serial/by-id/...), a device name
// (ttyUSB0, cu.usbserial-1420), COMn or \\.\COMn.
// Text with control characters counts as a name too, so that the port
// refuses it by name.
bool namesSerialDevice(const QString &text);

} // namespace PortNaming
