// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSerialPort>
#include <QString>

struct PortEnvironment;

// What the user is told when a port will not open: the box's text, the
// system's reason, and why it happened and what to do about it, from what
// the system says of the device (its group, who holds it, which ports exist).
struct OpenFailure
{
    QString text;
    QString reason;
    QString hint;

    // Told of the device the port reaches, looked up in the environment.
    static OpenFailure describe(const QString &portLabel, const QString &device,
                                QSerialPort::SerialPortError error, const QString &systemReason,
                                const PortEnvironment &environment);
    // Without a device to look at: this system's ports, general advice.
    static OpenFailure describe(const QString &portLabel, QSerialPort::SerialPortError error,
                                const QString &systemReason);
    QString informativeText() const;
};
