// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/NetworkSocket.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace {

class QtNetworkSocket : public NetworkSocket
{
public:
    QtNetworkSocket(QObject *owner, qint64 readLimit) : m_socket(owner), m_readLimit(readLimit)
    {
        // Qt stops reading once its buffer holds this much, so a flooding
        // server fills the system's buffer, not this program's memory.
        m_socket.setReadBufferSize(readLimit);
    }

    bool connectTo(const QString &host, quint16 port, int milliseconds) override
    {
        m_failure = Failure::None;
        m_socket.connectToHost(host, port);
        if (m_socket.waitForConnected(milliseconds)) {
            m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            return true;
        }
        m_failure = failureOf(m_socket.error());
        m_failureText = m_socket.errorString();
        m_socket.abort();
        return false;
    }

    Failure failure() const override { return m_failure; }
    QString failureText() const override { return m_failureText; }

    bool isConnected() const override
    {
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }

    bool sendAll(const QByteArray &bytes, int milliseconds) override
    {
        if (!isConnected())
            return false;
        m_socket.write(bytes);
        const QDeadlineTimer deadline(milliseconds);
        while (m_socket.bytesToWrite() > 0 && isConnected() && !deadline.hasExpired())
            m_socket.waitForBytesWritten(int(deadline.remainingTime()));
        return isConnected() && m_socket.bytesToWrite() == 0;
    }

    QByteArray takeWaiting() override
    {
        // Without an event loop nothing arrives on its own: poll until the
        // system has nothing more waiting or the buffer is full.
        while (isConnected() && m_socket.bytesAvailable() < m_readLimit &&
               m_socket.waitForReadyRead(0)) {
        }
        return m_socket.read(m_readLimit);
    }

    bool waitReadable(int milliseconds) override
    {
        return m_socket.bytesAvailable() > 0 ||
               (isConnected() && m_socket.waitForReadyRead(milliseconds));
    }

    // What has arrived unread is taken first: closing over unread bytes
    // resets the connection, which can throw the last bytes sent away.
    void close(int milliseconds) override
    {
        if (isConnected()) {
            takeWaiting();
            const QDeadlineTimer deadline(milliseconds);
            while (m_socket.bytesToWrite() > 0 && !deadline.hasExpired() &&
                   m_socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            }
            m_socket.disconnectFromHost();
            if (m_socket.state() != QAbstractSocket::UnconnectedState)
                m_socket.waitForDisconnected(int(deadline.remainingTime()));
        }
        m_socket.abort();
    }

private:
    static Failure failureOf(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::HostNotFoundError:
            return Failure::HostNotFound;
        case QAbstractSocket::ConnectionRefusedError:
            return Failure::Refused;
        case QAbstractSocket::SocketTimeoutError:
            return Failure::TimedOut;
        default:
            return Failure::Other;
        }
    }

    QTcpSocket m_socket;
    const qint64 m_readLimit;
    Failure m_failure = Failure::None;
    QString m_failureText;
};

} // namespace

std::unique_ptr<NetworkSocket> NetworkSocket::create(QObject *owner, qint64 readLimit)
{
    return std::make_unique<QtNetworkSocket>(owner, readLimit);
}
