// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// A serial port the system reports, as its driver or adapter names it. The
// names come from the device and are shown escaped, never obeyed.
struct SerialPortEntry
{
    QString device;       // the system's path or name for it: /dev/ttyUSB0, COM7
    QString description;  // "FT232R USB UART", may be empty
    QString manufacturer; // "FTDI", may be empty
};

// The serial ports found on this computer now, in the system's order.
QList<SerialPortEntry> availableSerialPorts();
