// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A serial port the system reports, as its driver or adapter names it. The
// names come from the device and are shown escaped, never obeyed.
struct SerialPortEntry
{
    SerialPortEntry(QString device = {}, QString description = {}, QString manufacturer = {})
        : device(std::move(device)), description(std::move(description)),
          manufacturer(std::move(manufacturer))
    {
    }

    QString device;       // the system's path or name for it: /dev/ttyUSB0, COM7
    QString description;  // "FT232R USB UART", may be empty
    QString manufacturer; // "FTDI", may be empty
    QString serialNumber; // the adapter's own, may be empty
    int vendorId = -1;    // USB vendor and product, -1 where the system gives none
    int productId = -1;
    QString stableName;   // Linux: /dev/serial/by-id/..., the name that stays
    QString friendlyName; // Windows: "USB Serial Port (COM5)"
    int portNumber = 0;   // Windows: 5 for COM5; 0 elsewhere

    // "0403:6001", or empty.
    QString usbIds() const;
    // Everything known beyond the device, escaped for showing:
    // "FT232R USB UART, FTDI, USB 0403:6001, serial A10K3X, /dev/serial/by-id/...".
    QString details() const;
    // The device (on Windows COMn), then its details.
    QString shownLine() const;
    // The names a user may start typing for it: the device, its name
    // without the folder, COMn, the friendly and the stable name.
    QStringList typedNames() const;
};

// Where the list of serial ports comes from: the system, or a recording.
class PortListSource
{
public:
    virtual ~PortListSource() = default;
    virtual QList<SerialPortEntry> ports() = 0;
};

// The serial ports found on this computer now, in the system's order, each
// with every detail the system gives (on Linux its /dev/serial/by-id name).
class SystemPortList : public PortListSource
{
public:
    QList<SerialPortEntry> ports() override;
    static SystemPortList &instance();
};

// A list played back in turn, for tests: each look-up takes the next
// recorded list, and the last one stays.
class RecordedPortList : public PortListSource
{
public:
    RecordedPortList() = default;
    explicit RecordedPortList(QList<QList<SerialPortEntry>> lists) : m_lists(std::move(lists)) {}
    void append(const QList<SerialPortEntry> &list) { m_lists.append(list); }
    QList<SerialPortEntry> ports() override;
    int lookUps() const { return m_lookUps; }

private:
    QList<QList<SerialPortEntry>> m_lists;
    int m_lookUps = 0;
};

QList<SerialPortEntry> availableSerialPorts();
