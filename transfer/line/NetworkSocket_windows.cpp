// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/NetworkSocket.h"

#include <QDeadlineTimer>

#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

// Winsock starts once for the program and stays up until it exits.
bool winsockStarted()
{
    // A function-local static runs its initialiser once, even across threads. A failed start
    // therefore stays failed for the whole run.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// Turns a Winsock or getaddrinfo code into the system's message text. It falls back to "Winsock
// error N" when the system has no text for the code.
QString systemText(int code)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, DWORD(code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    const QString shown = text ? QString::fromWCharArray(text).trimmed()
                               : QStringLiteral("Winsock error %1").arg(code);
    LocalFree(text);
    return shown;
}

timeval timeLeft(const QDeadlineTimer &deadline)
{
    // A negative remaining time, as a timer that never expires reports, is clamped to zero, which
    // turns select into a poll. For example, 2500 ms becomes {2, 500000}.
    const qint64 ms = qMax<qint64>(0, deadline.remainingTime());
    return timeval{long(ms / 1000), long((ms % 1000) * 1000)};
}

// Waits until the socket can be read (or written), or has failed.
bool readyFor(SOCKET socket, bool writing, const QDeadlineTimer &deadline)
{
    // A non-blocking connect that fails is reported through the exception set, so the socket is
    // watched there too.
    fd_set wanted, failed;
    FD_ZERO(&wanted);
    FD_ZERO(&failed);
    FD_SET(socket, &wanted);
    FD_SET(socket, &failed);
    timeval left = timeLeft(deadline);
    // Winsock ignores select's first argument. Both a timeout (0) and an error (-1) give false.
    return select(0, writing ? nullptr : &wanted, writing ? &wanted : nullptr, &failed, &left) > 0;
}

class WinsockSocket : public NetworkSocket
{
public:
    explicit WinsockSocket(qint64 readLimit) : m_readLimit(readLimit) {}
    ~WinsockSocket() override { close(0); }

    bool connectTo(const QString &host, quint16 port, int milliseconds) override
    {
        // Drops any earlier connection, so each call starts from no socket.
        close(0);
        if (!winsockStarted())
            return fail(Failure::Other, systemText(WSAGetLastError()));
        // The deadline starts before the name look-up, so look-up time is taken from what is left
        // for connecting.
        const QDeadlineTimer deadline(milliseconds);
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        addrinfo *found = nullptr;
        // The port is passed as decimal text in the service argument.
        const int looked = getaddrinfo(host.toUtf8().constData(),
                                       QByteArray::number(port).constData(), &hints, &found);
        if (looked != 0)
            return fail(Failure::HostNotFound, systemText(looked));
        bool connected = false;
        // Tries the addresses in the order returned until one connects. All of them share one
        // deadline, so a slow first address can use up the time for the rest. The failure reported
        // is the last one set.
        for (addrinfo *address = found; address && !connected; address = address->ai_next)
            connected = tryAddress(*address, deadline);
        freeaddrinfo(found);
        if (!connected)
            return false;
        m_failure = Failure::None;
        return true;
    }

    Failure failure() const override { return m_failure; }
    QString failureText() const override { return m_failureText; }
    bool isConnected() const override { return m_socket != INVALID_SOCKET && m_connected; }

    bool sendAll(const QByteArray &bytes, int milliseconds) override
    {
        const QDeadlineTimer deadline(milliseconds);
        qsizetype sent = 0;
        while (isConnected() && sent < bytes.size()) {
            // On the non-blocking socket, send may take only part of the bytes; the loop sends the
            // rest.
            const int now = send(m_socket, bytes.constData() + sent, int(bytes.size() - sent), 0);
            if (now > 0) {
                sent += now;
                continue;
            }
            // WSAEWOULDBLOCK only means the send buffer is full; any other error ends the
            // connection.
            if (WSAGetLastError() != WSAEWOULDBLOCK) {
                m_connected = false;
                break;
            }
            // When the time runs out, the connection stays marked connected, but the call returns
            // false.
            if (!readyFor(m_socket, true, deadline))
                break;
        }
        return isConnected() && sent == bytes.size();
    }

    QByteArray takeWaiting() override
    {
        QByteArray bytes;
        char chunk[4096];
        // Reads in chunks up to the limit across the loop. For example, a limit of 10000 reads
        // 4096, 4096, then 1808.
        while (m_socket != INVALID_SOCKET && bytes.size() < m_readLimit) {
            const int got = recv(m_socket, chunk,
                                 int(qMin<qint64>(sizeof chunk, m_readLimit - bytes.size())), 0);
            if (got > 0) {
                bytes.append(chunk, got);
                continue;
            }
            // Zero: the far end has closed; an error other than "nothing
            // yet" has ended the connection all the same.
            if (got == 0 || WSAGetLastError() != WSAEWOULDBLOCK)
                m_connected = false;
            break;
        }
        return bytes;
    }

    bool waitReadable(int milliseconds) override
    {
        return isConnected() && readyFor(m_socket, false, QDeadlineTimer(milliseconds));
    }

    // The system sends what is still queued after a graceful close; what
    // has arrived unread is taken first, so the close is not a reset that
    // could throw the last bytes sent away.
    void close(int) override
    {
        if (m_socket == INVALID_SOCKET)
            return;
        takeWaiting();
        // SD_SEND lets queued data go out, followed by the end of the stream, before the handle is
        // closed.
        shutdown(m_socket, SD_SEND);
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
        m_connected = false;
    }

private:
    bool tryAddress(const addrinfo &address, const QDeadlineTimer &deadline)
    {
        const SOCKET socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
        if (socket == INVALID_SOCKET)
            return fail(Failure::Other, systemText(WSAGetLastError()));
        u_long nonBlocking = 1;
        // Non-blocking, so connect returns at once and the wait is bounded by the deadline. The
        // socket stays non-blocking for send and recv afterwards.
        ioctlsocket(socket, FIONBIO, &nonBlocking);
        const bool connected = ::connect(socket, address.ai_addr, int(address.ai_addrlen)) == 0 ||
                               (WSAGetLastError() == WSAEWOULDBLOCK && completed(socket, deadline));
        if (!connected) {
            closesocket(socket);
            return false;
        }
        // Sends each write at once rather than holding small writes back (Nagle), as connectTo
        // promises.
        BOOL on = TRUE;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on),
                   sizeof on);
        m_socket = socket;
        m_connected = true;
        return true;
    }

    // A connection under way is done when the socket can be written to;
    // a failed one is marked failed, its reason in SO_ERROR.
    bool completed(SOCKET socket, const QDeadlineTimer &deadline)
    {
        if (!readyFor(socket, true, deadline))
            return fail(Failure::TimedOut, QStringLiteral("The connection timed out."));
        int error = 0;
        int length = sizeof error;
        getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length);
        if (error == 0)
            return true;
        return fail(error == WSAECONNREFUSED ? Failure::Refused : Failure::Other,
                    systemText(error));
    }

    // Always returns false, so callers can return fail(...) directly.
    bool fail(Failure failure, const QString &text)
    {
        m_failure = failure;
        m_failureText = text;
        return false;
    }

    const qint64 m_readLimit;
    SOCKET m_socket = INVALID_SOCKET;
    bool m_connected = false;
    Failure m_failure = Failure::None;
    QString m_failureText;
};

} // namespace

// The owner is unused here, because this back end creates no Qt objects.
std::unique_ptr<NetworkSocket> NetworkSocket::create(QObject *, qint64 readLimit)
{
    return std::make_unique<WinsockSocket>(readLimit);
}
