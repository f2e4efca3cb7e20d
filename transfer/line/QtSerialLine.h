// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/line/DeviceClaim.h"
#include "transfer/line/SerialLine.h"

#include <QSerialPort>

// The serial line on POSIX systems: Qt Serial Port, driven synchronously,
// with the device claimed for this program alone (DeviceClaim) while open.
//
// A device that hangs up (an adapter pulled out, the peer of a
// pseudo-terminal gone) answers every later poll at once and fails every
// read and write, so Qt Serial Port would retry its buffered write and
// read the end of the line over and over while the transfer waits. Once
// the line has hung up this back end lets go of the device and leaves it
// alone: it keeps what had arrived, takes nothing more, and each later
// write fails at once. It still counts as open until close().
class QtSerialLine : public SerialLine
{
public:
    QtSerialLine(QObject *owner, qint64 inputLimit);
    ~QtSerialLine() override;
    QtSerialLine(const QtSerialLine &) = delete;
    QtSerialLine &operator=(const QtSerialLine &) = delete;

    bool open(const QString &device, int baud) override;
    bool isOpen() const override { return m_serial.isOpen() || m_hungUp; }
    void close() override;
    QSerialPort::SerialPortError openError() const override { return m_openError; }
    QString openReason() const override { return m_openReason; }
    QString openedPath() const override { return m_claim.path(); }

    void purge() override;
    QByteArray heldInput() override;
    qint64 write(const QByteArray &bytes) override;
    QByteArray readWaiting() override;

private:
    bool refuseOpen(QSerialPort::SerialPortError error, const QString &reason);
    void applyLineSettings(int baud);
    void drainOutput();
    void noticeError(QSerialPort::SerialPortError error);
    void letGoIfHungUp();

    QSerialPort m_serial;
    DeviceClaim m_claim;
    qint64 m_inputLimit;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
    bool m_hangUpNoticed = false;
    bool m_hungUp = false;  // the device let go of
    QByteArray m_keptInput; // what had arrived when the line hung up
};
