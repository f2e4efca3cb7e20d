// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/QtSerialLine.h"

#include <QDeadlineTimer>

#include <utility>

#include <poll.h>
#include <termios.h>

namespace {

// A terminal that has hung up reports it to every poll from then on.
bool hasHungUpNow(int descriptor)
{
    if (descriptor < 0)
        return false;
    pollfd line{descriptor, POLLIN | POLLOUT, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool isLineFailure(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
           error == QSerialPort::ResourceError;
}

} // namespace

std::unique_ptr<SerialLine> SerialLine::create(QObject *owner, qint64 inputLimit)
{
    return std::make_unique<QtSerialLine>(owner, inputLimit);
}

QtSerialLine::QtSerialLine(QObject *owner, qint64 inputLimit)
    : m_serial(owner), m_inputLimit(inputLimit)
{
    // Qt stops reading from the device once its buffer holds this much, so a
    // flooding line fills the driver's small buffer, not this program's memory.
    m_serial.setReadBufferSize(inputLimit);
    QObject::connect(&m_serial, &QSerialPort::errorOccurred, &m_serial,
                     [this](QSerialPort::SerialPortError error) { noticeError(error); });
}

QtSerialLine::~QtSerialLine()
{
    close();
}

bool QtSerialLine::open(const QString &device, int baud)
{
    close();
    m_serial.clearError();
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
    applyLineSettings(baud);
    m_openError = QSerialPort::NoError;
    m_openReason.clear();
    return true;
}

bool QtSerialLine::refuseOpen(QSerialPort::SerialPortError error, const QString &reason)
{
    m_openError = error;
    m_openReason = reason;
    return false;
}

void QtSerialLine::applyLineSettings(int baud)
{
    m_serial.setBaudRate(baud);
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

void QtSerialLine::close()
{
    m_serial.close();
    m_claim.release();
    m_serial.clearError();
    m_hangUpNoticed = false;
    m_hungUp = false;
    m_keptInput.clear();
}

void QtSerialLine::purge()
{
    m_keptInput.clear();
    if (!m_serial.isOpen())
        return;
    m_serial.clear(QSerialPort::AllDirections);
    m_serial.clearError();
}

QByteArray QtSerialLine::heldInput()
{
    if (m_hungUp)
        return m_keptInput;
    return m_serial.isOpen() ? m_serial.peek(m_serial.bytesAvailable()) : QByteArray();
}

qint64 QtSerialLine::write(const QByteArray &bytes)
{
    if (!m_serial.isOpen())
        return -1;
    const qint64 written = m_serial.write(bytes);
    drainOutput();
    letGoIfHungUp();
    return written;
}

// Qt Serial Port keeps written bytes in its own buffer until the event loop
// runs; the transfer waits next, so push them onto the line now.
void QtSerialLine::drainOutput()
{
    const QDeadlineTimer deadline(2000);
    while (m_serial.bytesToWrite() > 0 && !deadline.hasExpired() && !m_hangUpNoticed) {
        if (!m_serial.flush() && !m_serial.waitForBytesWritten(100))
            break;
    }
    if (m_serial.handle() >= 0)
        tcdrain(m_serial.handle());
    m_serial.clearError();
}

QByteArray QtSerialLine::readWaiting()
{
    if (m_hungUp)
        return std::exchange(m_keptInput, QByteArray());
    if (!m_serial.isOpen())
        return QByteArray();
    // Without an event loop nothing reaches Qt's buffer on its own: poll
    // until the driver has nothing more waiting.
    while (m_serial.bytesAvailable() < m_inputLimit && !m_hangUpNoticed &&
           m_serial.waitForReadyRead(0)) {
    }
    const QByteArray bytes = m_serial.read(m_inputLimit);
    m_serial.clearError();
    letGoIfHungUp();
    return bytes;
}

// Runs inside Qt Serial Port's own handling of a read or a write, where the
// port must not be closed: letting go waits for the event loop, or for the
// end of this back end's own call, whichever comes first.
void QtSerialLine::noticeError(QSerialPort::SerialPortError error)
{
    if (m_hangUpNoticed || !isLineFailure(error) || !hasHungUpNow(int(m_serial.handle())))
        return;
    m_hangUpNoticed = true;
    QMetaObject::invokeMethod(
        &m_serial, [this] { letGoIfHungUp(); }, Qt::QueuedConnection);
}

// Keeps what had arrived for the next receive and closes the device, which
// ends Qt's polling of it; the claim stays until close().
void QtSerialLine::letGoIfHungUp()
{
    if (!m_hangUpNoticed || m_hungUp || !m_serial.isOpen())
        return;
    m_keptInput = m_serial.read(m_serial.bytesAvailable());
    m_serial.close();
    m_hungUp = true;
}
