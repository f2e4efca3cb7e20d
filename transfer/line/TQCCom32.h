// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Before anything else: the system headers whose names would clash with
// the adapter's (see the file for this system).
#include "SerialSystemHeaders.h"

#include "transfer/line/SerialLine.h"
#include "transfer/ports/PortSystem.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <memory>

class OpenFailurePrompt;

// The serial port as the transfers use it: open, purge, send, receive and
// close, with fixed line settings (2400 baud, 8N1, no flow control, raw) and
// an Abort/Retry prompt when the port will not open. The device is driven
// through the SerialLine of the system built for, a network port
// (rfc2217:// or tcp://) through a NetworkLine; while open it is this
// program's alone. Every byte on the line can be traced through the
// "trseq.serial" logging category.
class TQCCom32 : public QObject
{
    Q_OBJECT

public:
    enum THandshaking { hsNone, hsXonXoff, hsRtsCts, hsDtrDsr };

    static constexpr int DefaultBaud = 2400;
    // Only the first few dozen bytes of an answer matter; a flooding line
    // must not fill memory: at most this much is ever buffered, during the
    // waits included.
    static constexpr qint64 ReceiveLimit = 64 * 1024;

    explicit TQCCom32(QObject *parent = nullptr);

    int Port() const { return m_port; }
    void SetPort(int port);

    // A named device overrides the port number while it is not empty.
    QString DeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString &device);

    THandshaking Handshaking() const { return m_handshaking; }
    void SetHandshaking(THandshaking handshaking);

    int Baud() const { return m_baud; }
    bool ShowErrors() const { return m_showErrors; }
    void SetShowErrors(bool show) { m_showErrors = show; }

    void setPrompt(OpenFailurePrompt *prompt) { m_prompt = prompt; }
    // Where the explanation of a failed open looks (the system's by default).
    void setPortEnvironment(const PortEnvironment &environment) { m_environment = environment; }

    // The device that Open() will try, and how the user knows it (control
    // characters shown escaped). A network port's device is its one
    // spelling (NetworkPort::url()), its label the text as the user gave it.
    QString systemDevice() const;
    QString portLabel() const;

    bool Open();
    void Purge();
    bool Send(const QByteArray &bytes);
    QByteArray Receive();
    void Close();
    bool isOpen() const;

private:
    bool tryOpen();
    bool refuseOpen(QSerialPort::SerialPortError error, const QString &reason);
    void trace(const char *direction, const QByteArray &bytes) const;
    void reopenIfOpen();
    bool namesNetworkPort() const;
    SerialLine &line() const;

    // Their Qt objects are children of this; at most one is open.
    std::unique_ptr<SerialLine> m_serial;
    std::unique_ptr<SerialLine> m_network;
    QElapsedTimer m_sinceOpen;
    int m_port = 1;
    QString m_deviceName;
    int m_baud = DefaultBaud;
    THandshaking m_handshaking = hsNone;
    bool m_showErrors = true;
    OpenFailurePrompt *m_prompt = nullptr;
    PortEnvironment m_environment = PortEnvironment::system();
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
};
