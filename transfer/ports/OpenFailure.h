// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSerialPort>
#include <QString>

struct PortEnvironment;

// What the user is told when a port will not open: the box's text, the
// system's reason, and why it happened and what to do about it, from what
// the system says of the device (its owner and mode, who holds it, which
// ports exist). The one layout of these parts: the text leads, the reason
// follows it, the hint comes last and apart; a window shows the text as its
// first line and the rest below it (informativeText), a console shows it as
// one message.
struct OpenFailure
{
    QString text;
    QString reason;
    QString hint;

    // Told of the device the port reaches, looked up in the environment; a
    // network port (NetworkPort) gets its reason alone, no hint.
    static OpenFailure describe(const QString &portLabel, const QString &device,
                                QSerialPort::SerialPortError error, const QString &systemReason,
                                const PortEnvironment &environment);
    // Without a device to look at: this system's ports, general advice.
    static OpenFailure describe(const QString &portLabel, QSerialPort::SerialPortError error,
                                const QString &systemReason);
    // Below the window's first line: the reason, an empty line, the hint.
    QString informativeText() const;
    // One message: the text and the reason on one line, the hint below.
    QString message() const;
};
