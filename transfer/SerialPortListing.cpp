// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/SerialPortListing.h"

#include <QSerialPortInfo>

QList<SerialPortEntry> availableSerialPorts()
{
    QList<SerialPortEntry> ports;
    // Copies Qt's port list into plain entries in the same order; the result is empty when no port
    // is found.
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : found)
        ports.append({info.systemLocation(), info.description(), info.manufacturer()});
    return ports;
}
