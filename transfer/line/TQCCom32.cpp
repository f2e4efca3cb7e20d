// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/TQCCom32.h"

#include "protocol/PrintableText.h"
#include "transfer/line/NetworkLine.h"
#include "transfer/line/SerialLog.h"
#include "transfer/ports/NetworkPort.h"
#include "transfer/ports/OpenFailure.h"
#include "transfer/ports/OpenFailurePrompt.h"
#include "transfer/ports/PortNaming.h"

namespace {

// A trace line shows this much of a long receive, then its size.
constexpr int TracedBytes = 256;

} // namespace

// Both back ends exist from the start with the same receive limit, so switching between a device
// and a network port never allocates; line() picks one by the current name.
TQCCom32::TQCCom32(QObject *parent)
    : QObject(parent), m_serial(SerialLine::create(this, ReceiveLimit)),
      m_network(std::make_unique<NetworkLine>(this, ReceiveLimit))
{
}

bool TQCCom32::namesNetworkPort() const
{
    // Only the device name is checked, so an empty name always leads to the serial back end and
    // the port number.
    return NetworkPort::isNetworkName(m_deviceName);
}

// The line the name leads to; Open() closes both first, so the open one is
// always the one the name leads to.
SerialLine &TQCCom32::line() const
{
    return namesNetworkPort() ? *m_network : *m_serial;
}

void TQCCom32::SetPort(int port)
{
    m_port = port;
    // A closed port stays closed; an open one is reopened at once with the new setting, and stays
    // closed if that fails.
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
    if (namesNetworkPort()) {
        // A network name that does not parse is passed on as typed, so the open fails there and
        // its reason reaches the prompt.
        const std::optional<NetworkPort> port = NetworkPort::parse(m_deviceName, nullptr);
        return port ? port->url() : m_deviceName;
    }
    // An empty name falls back to the port number; a number with no device gives an empty string,
    // which tryOpen() refuses as DeviceNotFoundError.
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
    // Closing both lines first keeps line() and isOpen() in step with the name used below.
    Close();
    // Each retry reads the name again. The user is asked only when errors are shown and a prompt
    // is set; Abort gives up, any other answer tries again.
    while (!tryOpen()) {
        if (!m_showErrors || !m_prompt)
            return false;
        const OpenFailure failure = OpenFailure::describe(portLabel(), systemDevice(), m_openError,
                                                          m_openReason, m_environment);
        if (m_prompt->ask(failure) == OpenFailurePrompt::Answer::Abort)
            return false;
    }
    return true;
}

bool TQCCom32::tryOpen()
{
    const QString device = systemDevice();
    if (device.isEmpty())
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          QStringLiteral("No serial device has this port number."));
    // A NUL would cut the name short and a line break take it apart; no
    // device and no network port has such a name.
    if (PrintableText::containsControl(device))
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          namesNetworkPort()
                              ? QStringLiteral("The URL contains a control character (shown as "
                                               "\\n, \\r or \\xHH); no network port has "
                                               "such a URL.")
                              : QStringLiteral("The name contains a control character (shown as "
                                               "\\n, \\r or \\xHH); no serial device has "
                                               "such a name."));
    SerialLine &chosen = line();
    if (!chosen.open(device, m_baud))
        return refuseOpen(chosen.openError(), chosen.openReason());
    m_sinceOpen.start();
    // A path equal to the name counts as none, so the trace shows it once; a name "a" that leads
    // to "b" shows as "a (b)".
    const QString opened = chosen.openedPath() == device ? QString() : chosen.openedPath();
    const QString shown = opened.isEmpty()
                              ? PrintableText::fromText(device)
                              : QStringLiteral("%1 (%2)").arg(PrintableText::fromText(device),
                                                              PrintableText::fromText(opened));
    // The timer was just restarted, so the open always logs at 0 ms and later lines count from
    // here.
    qCDebug(lcSerial, "%6lld ms    open %s", qint64(0), qPrintable(shown));
    return true;
}

bool TQCCom32::refuseOpen(QSerialPort::SerialPortError error, const QString &reason)
{
    // Kept for Open(), which passes them to OpenFailure::describe() for the prompt.
    m_openError = error;
    m_openReason = reason;
    return false;
}

void TQCCom32::reopenIfOpen()
{
    if (isOpen())
        Open();
}

void TQCCom32::Purge()
{
    if (!isOpen())
        return;
    // Input held by the back end is fetched only when tracing, since nothing else uses it.
    if (lcSerial().isDebugEnabled()) {
        const QByteArray dropped = line().heldInput();
        if (!dropped.isEmpty())
            trace("<- (purged)", dropped);
    }
    line().purge();
}

bool TQCCom32::Send(const QByteArray &bytes)
{
    // Send() and Receive() open a closed port themselves, so they may bring up the prompt.
    if (!isOpen() && !Open())
        return false;
    trace("->", bytes);
    // A partial write counts as failure.
    return line().write(bytes) == bytes.size();
}

QByteArray TQCCom32::Receive()
{
    if (!isOpen() && !Open())
        return QByteArray();
    // Returns at once, empty when nothing has arrived, and never more than ReceiveLimit.
    const QByteArray bytes = line().readWaiting();
    trace("<-", bytes);
    return bytes;
}

void TQCCom32::trace(const char *direction, const QByteArray &bytes) const
{
    if (!lcSerial().isDebugEnabled())
        return;
    // A 300-byte receive shows its first 256 bytes, then " ... (300 bytes)".
    const QString shown = PrintableText::fromBytes(bytes.left(TracedBytes));
    const QString more = bytes.size() > TracedBytes
                             ? QStringLiteral(" ... (%1 bytes)").arg(bytes.size())
                             : QString();
    qCDebug(lcSerial, "%6lld ms %s %s%s", m_sinceOpen.elapsed(), direction, qPrintable(shown),
            qPrintable(more));
}

bool TQCCom32::isOpen() const
{
    return m_serial->isOpen() || m_network->isOpen();
}

void TQCCom32::Close()
{
    // Taken before closing, so a close is logged only when a line was really open.
    const bool wasOpen = isOpen();
    m_serial->close();
    m_network->close();
    if (wasOpen)
        qCDebug(lcSerial, "%6lld ms    close", m_sinceOpen.elapsed());
}
