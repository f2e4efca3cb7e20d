// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

// A TCP proxy on 127.0.0.1 in a thread of its own, between a client under
// test and a server: every chunk is passed on after a delay, in order, in
// both directions; drop() ends every connection at once, both sides, as a
// failing link would. It runs in its own thread because the line under
// test waits synchronously and runs no event loop while it does.
class DelayingProxy
{
public:
    DelayingProxy(quint16 serverPort, int delayMilliseconds)
        : m_serverPort(serverPort), m_delay(delayMilliseconds)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }

    ~DelayingProxy()
    {
        // The sockets and the server belong to the proxy's thread: they end there.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                stopAll();
                qDeleteAll(m_context.children());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }

    void drop()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { stopAll(); }, Qt::BlockingQueuedConnection);
    }

private:
    void listen()
    {
        m_server = new QTcpServer(&m_context);
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QTcpServer::newConnection, &m_context, [this] {
            while (QTcpSocket *client = m_server->nextPendingConnection())
                pair(client);
        });
    }

    void pair(QTcpSocket *client)
    {
        client->setParent(&m_context);
        auto *server = new QTcpSocket(&m_context);
        server->connectToHost(QHostAddress::LocalHost, m_serverPort);
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        forward(client, server);
        forward(server, client);
        m_sockets << client << server;
    }

    // What arrives at from goes out of to m_delay later; a close follows
    // the bytes before it.
    void forward(QTcpSocket *from, QTcpSocket *to)
    {
        QPointer<QTcpSocket> target(to);
        QObject::connect(from, &QTcpSocket::readyRead, &m_context, [this, from, target] {
            const QByteArray bytes = from->readAll();
            QTimer::singleShot(m_delay, &m_context, [target, bytes] {
                if (target && target->state() != QAbstractSocket::UnconnectedState)
                    target->write(bytes);
            });
        });
        QObject::connect(from, &QTcpSocket::disconnected, &m_context, [this, target] {
            QTimer::singleShot(m_delay, &m_context, [target] {
                if (target)
                    target->disconnectFromHost();
            });
        });
    }

    void stopAll()
    {
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets)) {
            if (socket)
                socket->abort();
        }
        m_sockets.clear();
    }

    const quint16 m_serverPort;
    const int m_delay;
    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_sockets;
    std::atomic<quint16> m_port{0};
};
