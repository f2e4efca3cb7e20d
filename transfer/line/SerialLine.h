// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <memory>

class QObject;

// One serial device as the adapter drives it, synchronously: open with the
// line settings applied (baud, 8N1, raw, no flow control, DTR and RTS
// inactive), purge, write, take what has arrived, close. The build links
// one back end: Qt Serial Port on POSIX systems (QtSerialLine), the Win32
// handle on Windows (WinSerialLine).
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    // The back end of this build. It keeps at most inputLimit received bytes
    // at any time; its Qt objects, if it has any, are children of owner,
    // which must outlive the line.
    static std::unique_ptr<SerialLine> create(QObject *owner, qint64 inputLimit);

    // Opens the device for this program alone; on failure openError() and
    // openReason() say why.
    virtual bool open(const QString &device, int baud) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    virtual QSerialPort::SerialPortError openError() const = 0;
    virtual QString openReason() const = 0;
    // The device really opened when the name led elsewhere (links
    // followed), for the trace; empty where the back end does not know.
    virtual QString openedPath() const = 0;

    // Discards everything waiting in both directions.
    virtual void purge() = 0;
    // The bytes already taken in from the device that purge() would throw
    // away, for the trace; empty where the back end holds none itself.
    virtual QByteArray heldInput() = 0;
    // Returns how many bytes went out; waits until they are on the line.
    virtual qint64 write(const QByteArray &bytes) = 0;
    // The bytes waiting at this moment, up to the input limit, without waiting.
    virtual QByteArray readWaiting() = 0;
};
