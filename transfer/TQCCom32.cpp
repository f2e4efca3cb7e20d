#include "TQCCom32.h"

#include "OpenFailure.h"
#include "OpenFailurePrompt.h"
#include "PortNaming.h"
#include "PrintableText.h"
#include "SerialLog.h"

#include <QDeadlineTimer>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace {

// A trace line shows this much of a long receive, then its size.
constexpr int TracedBytes = 256;

} // namespace

TQCCom32::TQCCom32(QObject *parent) : QObject(parent), m_serial(this)
{
    // Qt stops reading from the device once its buffer holds this much, so a
    // flooding line fills the driver's small buffer, not this program's memory.
    m_serial.setReadBufferSize(ReceiveLimit);
}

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
    return m_deviceName.isEmpty() ? PortNaming::deviceForPort(m_port)
                                  : PortNaming::deviceForName(m_deviceName);
}

QString TQCCom32::portLabel() const
{
    return m_deviceName.isEmpty() ? PortNaming::labelForPort(m_port)
                                  : PrintableText::fromText(m_deviceName);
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
    if (device.isEmpty())
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          QStringLiteral("No serial device has this port number."));
    // A NUL would cut the name short and a line break take it apart; no
    // device has such a name.
    if (PrintableText::containsControl(device))
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          QStringLiteral("The name contains a control character (shown as \\n, "
                                         "\\r or \\xHH); no serial device has such a name."));
#ifdef Q_OS_WIN
    if (!m_line.open(device, m_baud))
        return refuseOpen(m_line.openError(), m_line.openReason());
    m_sinceOpen.start();
    qCDebug(lcSerial, "%6lld ms    open %s", qint64(0),
            qPrintable(PrintableText::fromText(device)));
    return true;
#endif
    if (!m_claim.claim(device))
        return refuseOpen(m_claim.error(), m_claim.reason());
    m_serial.setPortName(m_claim.path());
    if (!m_serial.open(QIODevice::ReadWrite)) {
        m_claim.release();
        return refuseOpen(m_serial.error(), m_serial.errorString());
    }
    if (!m_claim.isClaimed(m_serial)) {
        m_serial.close();
        m_claim.release();
        return refuseOpen(QSerialPort::ResourceError,
                          QStringLiteral("The device changed while it was being opened."));
    }
    applyLineSettings();
    m_sinceOpen.start();
    qCDebug(lcSerial, "%6lld ms    open %s (%s)", qint64(0),
            qPrintable(PrintableText::fromText(device)),
            qPrintable(PrintableText::fromText(m_claim.path())));
    return true;
}

bool TQCCom32::refuseOpen(QSerialPort::SerialPortError error, const QString &reason)
{
    m_openError = error;
    m_openReason = reason;
    return false;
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
    if (lcSerial().isDebugEnabled() && m_serial.bytesAvailable() > 0)
        trace("<- (purged)", m_serial.peek(m_serial.bytesAvailable()));
    m_serial.clear(QSerialPort::AllDirections);
    m_serial.clearError();
}

bool TQCCom32::Send(const QByteArray &bytes)
{
    if (!isOpen() && !Open())
        return false;
    trace("->", bytes);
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
    const QByteArray bytes = m_line.readWaiting(ReceiveLimit);
#else
    // Without an event loop nothing reaches Qt's buffer on its own: poll
    // until the driver has nothing more waiting.
    while (m_serial.bytesAvailable() < ReceiveLimit && m_serial.waitForReadyRead(0)) {
    }
    const QByteArray bytes = m_serial.read(ReceiveLimit);
    m_serial.clearError();
#endif
    trace("<-", bytes);
    return bytes;
}

void TQCCom32::trace(const char *direction, const QByteArray &bytes) const
{
    if (!lcSerial().isDebugEnabled())
        return;
    const QString shown = PrintableText::fromBytes(bytes.left(TracedBytes));
    const QString more = bytes.size() > TracedBytes
                             ? QStringLiteral(" ... (%1 bytes)").arg(bytes.size())
                             : QString();
    qCDebug(lcSerial, "%6lld ms %s %s%s", m_sinceOpen.elapsed(), direction, qPrintable(shown),
            qPrintable(more));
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
    if (m_line.isOpen())
        qCDebug(lcSerial, "%6lld ms    close", m_sinceOpen.elapsed());
    m_line.close();
    return;
#endif
    if (m_serial.isOpen()) {
        m_serial.close();
        qCDebug(lcSerial, "%6lld ms    close", m_sinceOpen.elapsed());
    }
    m_claim.release();
    m_serial.clearError();
}
