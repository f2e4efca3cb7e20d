// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/line/SerialLine.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// The serial line on Windows, driven synchronously through its Win32
// handle: no overlapped I/O and no comm events. The transfers only ever
// send, wait a fixed time and take what has arrived, so this is all they
// need, and it also works on drivers that never complete comm events (Qt
// Serial Port's event-driven Windows code receives nothing under Wine).
class WinSerialLine : public SerialLine
{
public:
    explicit WinSerialLine(qint64 inputLimit) : m_inputLimit(inputLimit) {}
    ~WinSerialLine() override;
    WinSerialLine(const WinSerialLine &) = delete;
    WinSerialLine &operator=(const WinSerialLine &) = delete;

    // Opens the device exclusively and applies baud, 8N1, binary mode and no
    // flow control with DTR and RTS inactive over the port's current state.
    bool open(const QString &device, int baud) override;
    bool isOpen() const override { return m_handle != nullptr; }
    void close() override;

    // Why the last open failed, in QSerialPort's terms and the system's words.
    QSerialPort::SerialPortError openError() const override { return m_openError; }
    QString openReason() const override { return m_openReason; }
    QString openedPath() const override { return QString(); }
    // How a Win32 error from opening a port reads in QSerialPort's terms.
    static QSerialPort::SerialPortError openErrorFor(unsigned long code);

    void purge() override;
    // The driver holds what has arrived; nothing is kept here.
    QByteArray heldInput() override { return QByteArray(); }
    // Returns the number of bytes the driver says it took; waits until they
    // are on the line.
    qint64 write(const QByteArray &bytes) override;
    QByteArray readWaiting() override;

private:
    void applyLineSettings(int baud);
    void setNonBlockingTimeouts();

    void *m_handle = nullptr;
    qint64 m_inputLimit;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
};
