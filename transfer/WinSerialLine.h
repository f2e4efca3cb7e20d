#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// A Windows serial port driven synchronously through its Win32 handle: no
// overlapped I/O and no comm events. The transfers only ever send, wait a
// fixed time and take what has arrived, so this is all they need, and it also
// works on drivers that never complete comm events.
class WinSerialLine
{
public:
    WinSerialLine() = default;
    ~WinSerialLine();
    WinSerialLine(const WinSerialLine &) = delete;
    WinSerialLine &operator=(const WinSerialLine &) = delete;

    // Opens the device exclusively and applies baud, 8N1, binary mode and no
    // flow control with DTR and RTS inactive over the port's current state.
    bool open(const QString &device, int baud);
    bool isOpen() const { return m_handle != nullptr; }
    void close();

    // Why the last open failed, in QSerialPort's terms and the system's words.
    QSerialPort::SerialPortError openError() const { return m_openError; }
    QString openReason() const { return m_openReason; }
    // How a Win32 error from opening a port reads in QSerialPort's terms.
    static QSerialPort::SerialPortError openErrorFor(unsigned long code);

    void purge();
    // Returns the number of bytes the driver says it took; waits until they
    // are on the line.
    qint64 write(const QByteArray &bytes);
    // The bytes waiting at this moment, at most limit of them, without waiting.
    QByteArray readWaiting(qint64 limit);

private:
    void applyLineSettings(int baud);
    void setNonBlockingTimeouts();

    void *m_handle = nullptr;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
};
