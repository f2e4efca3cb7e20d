#pragma once

#include "DeviceClaim.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>

#ifdef Q_OS_WIN
#include "WinSerialLine.h"
// The Windows headers make SetPort a macro for a printer call (SetPortW).
// Read them now and drop the macro, so the adapter's SetPort keeps its name
// wherever this header is included.
#include <qt_windows.h>
#undef SetPort
#endif

class OpenFailurePrompt;

// The serial port as the transfers use it: open, purge, send, receive and
// close, with fixed line settings (2400 baud, 8N1, no flow control, raw) and
// an Abort/Retry prompt when the port will not open. While open it holds an
// exclusive advisory lock on the device; every byte on the line can be
// traced through the "trseq.serial" logging category.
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

    // The device that Open() will try, and how the user knows it (control
    // characters shown escaped).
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
    void applyLineSettings();
    void reopenIfOpen();
    void drainOutput();

    QSerialPort m_serial;
    DeviceClaim m_claim;
    QElapsedTimer m_sinceOpen;
#ifdef Q_OS_WIN
    // Windows I/O goes through the handle directly (see WinSerialLine).
    WinSerialLine m_line;
#endif
    int m_port = 1;
    QString m_deviceName;
    int m_baud = DefaultBaud;
    THandshaking m_handshaking = hsNone;
    bool m_showErrors = true;
    OpenFailurePrompt *m_prompt = nullptr;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
};
