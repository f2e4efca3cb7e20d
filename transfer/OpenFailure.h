// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSerialPort>
#include <QString>

// What the user is told when a port will not open: the box's text, the
// system's reason and a hint at the likely cause.
struct OpenFailure
{
    QString text;
    QString reason;
    QString hint;

    static OpenFailure describe(const QString &portLabel, QSerialPort::SerialPortError error,
                                const QString &systemReason);
    QString informativeText() const;
};
