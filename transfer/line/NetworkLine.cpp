// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/NetworkLine.h"

#include "protocol/PrintableText.h"

#include <QDeadlineTimer>
#include <QObject>

namespace {

// How long the server has to say a word after the connection, before the
// first request: a server that cannot open its device says so and closes
// at once; one that speaks RFC 2217 confirms the baud rate.
constexpr int RawServerMilliseconds = 500;
constexpr int Rfc2217ServerMilliseconds = 2000;
// Writing to a connection whose far end has stopped reading gives up here.
constexpr int WriteMilliseconds = 5000;
// The longest refusal text shown from a server.
constexpr int RefusalLimit = 200;

QString hostAndPort(const NetworkPort &port)
{
    return port.url().section(QStringLiteral("://"), 1);
}

} // namespace

NetworkLine::NetworkLine(QObject *owner, qint64 inputLimit)
    : m_socket(NetworkSocket::create(owner, inputLimit)), m_inputLimit(inputLimit)
{
}

NetworkLine::~NetworkLine()
{
    close();
}

bool NetworkLine::open(const QString &device, int baud)
{
    close();
    QString why;
    const std::optional<NetworkPort> port = NetworkPort::parse(device, &why);
    if (!port)
        return refuseOpen(QSerialPort::DeviceNotFoundError, why);
    if (port->protocol == NetworkPort::Protocol::Rfc2217)
        m_codec.emplace(quint32(baud));
    if (!connectTo(*port)) {
        m_codec.reset();
        return false;
    }
    if (m_codec)
        sendNow(m_codec->opening());
    if (!awaitServerReady())
        return false;
    m_port = port;
    m_openError = QSerialPort::NoError;
    m_openReason.clear();
    return true;
}

bool NetworkLine::connectTo(const NetworkPort &port)
{
    if (m_socket->connectTo(port.host, port.port, ConnectMilliseconds))
        return true;
    switch (m_socket->failure()) {
    case NetworkSocket::Failure::HostNotFound:
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          QStringLiteral("The host %1 is not known.").arg(port.host));
    case NetworkSocket::Failure::Refused:
        return refuseOpen(QSerialPort::DeviceNotFoundError,
                          QStringLiteral("Nothing is listening at %1.").arg(hostAndPort(port)));
    case NetworkSocket::Failure::TimedOut:
        return refuseOpen(QSerialPort::TimeoutError,
                          QStringLiteral("No connection to %1 within %2 seconds.")
                              .arg(hostAndPort(port))
                              .arg(ConnectMilliseconds / 1000));
    default:
        return refuseOpen(QSerialPort::OpenError, PrintableText::fromText(m_socket->failureText()));
    }
}

// A server that cannot give us its device says why in plain text and
// closes; a telnet server may also refuse the serial option outright.
bool NetworkLine::awaitServerReady()
{
    const QDeadlineTimer deadline(m_codec ? Rfc2217ServerMilliseconds : RawServerMilliseconds);
    while (!deadline.hasExpired() && m_socket->isConnected()) {
        if (m_codec && (m_codec->confirmedBaud() || m_codec->comPortRefused()))
            break;
        if (m_socket->waitReadable(int(deadline.remainingTime())))
            takeArrived();
    }
    takeArrived();
    if (!m_socket->isConnected()) {
        const QString said = QString::fromLatin1(m_input.left(RefusalLimit)).trimmed();
        close();
        return refuseOpen(QSerialPort::OpenError,
                          said.isEmpty() ? QStringLiteral("The server closed the connection.")
                                         : PrintableText::fromText(said));
    }
    if (m_codec && m_codec->comPortRefused()) {
        close();
        return refuseOpen(QSerialPort::UnsupportedOperationError,
                          QStringLiteral("The server does not set serial lines (RFC 2217); "
                                         "a raw port is named tcp://HOST:PORT."));
    }
    return true;
}

bool NetworkLine::refuseOpen(QSerialPort::SerialPortError error, const QString &reason)
{
    m_openError = error;
    m_openReason = reason;
    return false;
}

bool NetworkLine::isOpen() const
{
    return m_port.has_value();
}

QString NetworkLine::openedPath() const
{
    return m_port ? m_port->url() : QString();
}

// Everything written leaves before the connection closes, so the last "R"
// of a transfer reaches the sequencer.
void NetworkLine::close()
{
    m_socket->close(WriteMilliseconds);
    m_port.reset();
    m_codec.reset();
    m_input.clear();
}

// Stale bytes before a request go: the server's buffers for RFC 2217, and
// whatever has reached this end for both.
void NetworkLine::purge()
{
    if (!isOpen())
        return;
    if (m_codec)
        sendNow(Rfc2217Codec::purgeBoth());
    takeArrived();
    m_input.clear();
}

qint64 NetworkLine::write(const QByteArray &bytes)
{
    if (!isOpen())
        return -1;
    const QByteArray sent = m_codec ? Rfc2217Codec::encodeData(bytes) : bytes;
    return m_socket->sendAll(sent, WriteMilliseconds) ? bytes.size() : -1;
}

QByteArray NetworkLine::readWaiting()
{
    takeArrived();
    QByteArray bytes;
    bytes.swap(m_input);
    return bytes;
}

// Without an event loop nothing arrives on its own: poll until nothing more
// is waiting, decode, answer what the telnet side asks, keep within limits.
void NetworkLine::takeArrived()
{
    const QByteArray arrived = m_socket->takeWaiting();
    if (arrived.isEmpty())
        return;
    m_input += m_codec ? m_codec->decode(arrived) : arrived;
    if (m_input.size() > m_inputLimit)
        m_input.truncate(m_inputLimit);
    if (m_codec)
        sendNow(m_codec->takeReplies());
}

void NetworkLine::sendNow(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        m_socket->sendAll(bytes, WriteMilliseconds);
}
