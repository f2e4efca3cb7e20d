// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QObject;

// One TCP connection to a host the user named, driven synchronously, as
// the network line needs it. The build links one back end: Qt Network
// (NetworkSocket_qt.cpp) or Winsock (NetworkSocket_windows.cpp), for the
// Windows build's Qt has no network module. It never listens.
class NetworkSocket
{
public:
    enum class Failure { None, HostNotFound, Refused, TimedOut, Other };

    virtual ~NetworkSocket() = default;

    // Keeps at most readLimit received bytes; Qt objects, if any, are
    // children of owner, which must outlive the socket.
    static std::unique_ptr<NetworkSocket> create(QObject *owner, qint64 readLimit);

    // Connects within the time given, the host's look-up included, and
    // sends each write at once (no Nagle delay). On failure failure() and
    // failureText() say why.
    virtual bool connectTo(const QString &host, quint16 port, int milliseconds) = 0;
    virtual Failure failure() const = 0;
    virtual QString failureText() const = 0;

    // False once either end has closed the connection.
    virtual bool isConnected() const = 0;
    // Returns when every byte has been handed to the system, or false when
    // the connection failed or the time ran out first.
    virtual bool sendAll(const QByteArray &bytes, int milliseconds) = 0;
    // What has arrived by now, the bytes that came before a close included.
    virtual QByteArray takeWaiting() = 0;
    // Waits until something arrives or the far end closes.
    virtual bool waitReadable(int milliseconds) = 0;
    // Lets what was sent leave, then closes; safe to call at any time.
    virtual void close(int milliseconds) = 0;
};
