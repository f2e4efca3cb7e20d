// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSerialPort>
#include <QString>

// What opening a serial device needs beyond QSerialPort: the device a name
// really reaches (links followed), the reason in the system's own words when
// it cannot be opened, a check that no other program holds that device, and
// the exclusive advisory lock this program keeps on it until release().
//
// Holders are recognised by the device itself, not by the name they used:
// an advisory lock (flock) on it, or exclusive mode set on the terminal.
// POSIX systems only, with QtSerialLine.
class DeviceClaim
{
public:
    DeviceClaim() = default;
    ~DeviceClaim() { release(); }
    DeviceClaim(const DeviceClaim &) = delete;
    DeviceClaim &operator=(const DeviceClaim &) = delete;

    // Finds and claims the device; on failure error() and reason() say why.
    bool claim(const QString &name);
    // True when the port Qt opened is the device claimed.
    bool isClaimed(const QSerialPort &port) const;
    void release();

    // The device to hand to QSerialPort once claimed.
    QString path() const { return m_path; }
    QSerialPort::SerialPortError error() const { return m_error; }
    QString reason() const { return m_reason; }

    // Qt names its lock file after the device; past this the name cannot
    // be locked at all.
    static constexpr int MaxLockFileName = 255;

private:
    bool fail(QSerialPort::SerialPortError error, const QString &reason);
    bool failFromErrno(int error, const QString &name);

    QString m_path;
    QSerialPort::SerialPortError m_error = QSerialPort::NoError;
    QString m_reason;
    int m_descriptor = -1; // holds the advisory lock
};
