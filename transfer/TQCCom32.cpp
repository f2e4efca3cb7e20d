#include "TQCCom32.h"

#include "OpenFailure.h"
#include "OpenFailurePrompt.h"
#include "PortNaming.h"

#include <QDeadlineTimer>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

TQCCom32::TQCCom32(QObject *parent) : QObject(parent), m_serial(this) {}

void TQCCom32::SetPort(int port)
{
    m_port = port;
    reopenIfOpen();
}

void TQCCom32::SetDeviceName(const QString &device)
{
    m_deviceName = device;
    reopenIfOpen();
}

void TQCCom32::SetHandshaking(THandshaking handshaking)
{
    m_handshaking = handshaking;
    reopenIfOpen();
}

QString TQCCom32::systemDevice() const
{
    return m_deviceName.isEmpty() ? PortNaming::deviceForPort(m_port) : m_deviceName;
}

QString TQCCom32::portLabel() const
{
    return m_deviceName.isEmpty() ? PortNaming::labelForPort(m_port) : m_deviceName;
}

bool TQCCom32::Open()
{
    Close();
    while (!tryOpen()) {
        if (!m_showErrors || !m_prompt)
            return false;
        const OpenFailure failure = OpenFailure::describe(portLabel(), m_openError, m_openReason);
        if (m_prompt->ask(failure) == OpenFailurePrompt::Answer::Abort)
            return false;
    }
    return true;
}

bool TQCCom32::tryOpen()
{
    m_serial.clearError();
    const QString device = systemDevice();
    if (device.isEmpty()) {
        m_openError = QSerialPort::DeviceNotFoundError;
        m_openReason = QStringLiteral("No serial device has this port number.");
        return false;
    }
#ifdef Q_OS_WIN
    if (!m_line.open(device, m_baud)) {
        m_openError = m_line.openError();
        m_openReason = m_line.openReason();
        return false;
    }
    return true;
#endif
    m_serial.setPortName(device);
    if (!m_serial.open(QIODevice::ReadWrite)) {
        m_openError = m_serial.error();
        m_openReason = m_serial.errorString();
        return false;
    }
    applyLineSettings();
    return true;
}

void TQCCom32::applyLineSettings()
{
    m_serial.setBaudRate(m_baud);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    // Pseudo-terminals and some adapters have no modem lines; that is not a
    // reason to give up on the port.
    m_serial.setDataTerminalReady(false);
    m_serial.setRequestToSend(false);
    m_serial.clearError();
}

void TQCCom32::reopenIfOpen()
{
    if (isOpen())
        Open();
}

void TQCCom32::Purge()
{
#ifdef Q_OS_WIN
    m_line.purge();
    return;
#endif
    if (!m_serial.isOpen())
        return;
    m_serial.clear(QSerialPort::AllDirections);
    m_serial.clearError();
}

bool TQCCom32::Send(const QByteArray &bytes)
{
    if (!isOpen() && !Open())
        return false;
#ifdef Q_OS_WIN
    return m_line.write(bytes) == bytes.size();
#endif
    const qint64 written = m_serial.write(bytes);
    drainOutput();
    return written == bytes.size();
}

// QSerialPort keeps written bytes in its own buffer until the event loop
// runs; the transfer waits next, so push them onto the line now.
void TQCCom32::drainOutput()
{
    const QDeadlineTimer deadline(2000);
    while (m_serial.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!m_serial.flush() && !m_serial.waitForBytesWritten(100))
            break;
    }
#ifdef Q_OS_UNIX
    if (m_serial.handle() >= 0)
        tcdrain(m_serial.handle());
#endif
    m_serial.clearError();
}

QByteArray TQCCom32::Receive()
{
    if (!isOpen() && !Open())
        return QByteArray();
#ifdef Q_OS_WIN
    return m_line.readWaiting(ReceiveLimit);
#endif
    // Without an event loop nothing reaches Qt's buffer on its own: poll
    // until the driver has nothing more waiting.
    while (m_serial.bytesAvailable() < ReceiveLimit && m_serial.waitForReadyRead(0)) {
    }
    const QByteArray bytes = m_serial.read(ReceiveLimit);
    m_serial.clearError();
    return bytes;
}

bool TQCCom32::isOpen() const
{
#ifdef Q_OS_WIN
    return m_line.isOpen();
#endif
    return m_serial.isOpen();
}

void TQCCom32::Close()
{
#ifdef Q_OS_WIN
    m_line.close();
    return;
#endif
    if (m_serial.isOpen())
        m_serial.close();
    m_serial.clearError();
}
