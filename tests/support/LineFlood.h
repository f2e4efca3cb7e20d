// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// A hostile peer on a pseudo-terminal: once started, it sends as fast as the
// line takes bytes, from the event loop, for as long as it lives.
class LineFlood
{
public:
    LineFlood() : m_chunk(16 * 1024, '\xAA')
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_device = QString::fromLocal8Bit(::ptsname(m_master));
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~LineFlood()
    {
        m_notifier.reset();
        if (m_master >= 0)
            ::close(m_master);
    }
    LineFlood(const LineFlood &) = delete;
    LineFlood &operator=(const LineFlood &) = delete;

    QString device() const { return m_device; }
    qint64 sent() const { return m_sent; }

    // Only once the line is raw: a terminal in its default mode would echo.
    void start()
    {
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { send(); });
    }

private:
    void send()
    {
        for (;;) {
            const ssize_t n = ::write(m_master, m_chunk.constData(), size_t(m_chunk.size()));
            if (n <= 0)
                return;
            m_sent += n;
        }
    }

    int m_master = -1;
    QString m_device;
    QByteArray m_chunk;
    qint64 m_sent = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
