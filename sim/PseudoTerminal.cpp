// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Bytes taken by one read(); a caller that wants everything waiting calls readChunk until it
// returns empty.
constexpr int ReadChunk = 4096;

// Maps a termios speed constant to bits per second; any speed not listed, B0 included, gives -1.
int baudOf(speed_t speed)
{
    switch (speed) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return -1;
    }
}

// Any size other than CS5, CS6 or CS7 counts as 8, which is what CS8 gives as well.
int dataBitsOf(tcflag_t flags)
{
    switch (flags & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

} // namespace

// Closes any earlier pair first. Every failure goes through fail, which formats errno's text
// before close() can change errno, then closes whatever was opened.
bool PseudoTerminal::open(QString *error)
{
    close();
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    };
    // O_NOCTTY keeps the pair from becoming this process's controlling terminal.
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    // Both grantpt and unlockpt must succeed before the slave can be opened.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char *name = ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);
    // The path is saved before this open, so devicePath() names the slave even when opening it
    // fails.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0)
        return fail("open slave");
    termios settings;
    if (tcgetattr(m_slave, &settings) == 0) {
        // Raw mode: no echo, no line editing and no CR/LF translation, so bytes pass through
        // unchanged until a client sets the line otherwise.
        cfmakeraw(&settings);
        tcsetattr(m_slave, TCSANOW, &settings);
    }
    // Without O_NONBLOCK on the master, readChunk and writeSome could stall the caller when
    // nothing waits or the line is full.
    const int flags = fcntl(m_master, F_GETFL);
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    return true;
}

void PseudoTerminal::close()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    // Resetting both to -1 lets close() run any number of times and makes isOpen() report false.
    m_master = -1;
    m_slave = -1;
}

QByteArray PseudoTerminal::readChunk()
{
    if (m_master < 0)
        return QByteArray();
    // A zero-timeout poll also pushes bytes the kernel still holds for
    // this side of the pair, so a read right after the client's send sees them.
    pollfd pfd{m_master, POLLIN, 0};
    if (::poll(&pfd, 1, 0) <= 0 || !(pfd.revents & POLLIN))
        return QByteArray();
    char buffer[ReadChunk];
    // An error such as EAGAIN, or end of file, gives an empty array, just as when nothing waits.
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

void PseudoTerminal::writeSome(QByteArray &bytes)
{
    // Loops over partial writes and stops at the first write that takes nothing or fails, such as
    // a full line; what is left stays in bytes for the next call.
    while (m_master >= 0 && !bytes.isEmpty()) {
        const ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size()));
        if (n <= 0)
            return;
        bytes.remove(0, int(n));
    }
}

PseudoTerminal::LineSettings PseudoTerminal::lineSettings() const
{
    LineSettings result;
    termios t;
    // With no slave, or unreadable attributes, the defaults come back: baud and data bits 0, every
    // flag true except raw.
    if (m_slave < 0 || tcgetattr(m_slave, &t) != 0)
        return result;
    result.baud = baudOf(cfgetospeed(&t));
    result.dataBits = dataBitsOf(t.c_cflag);
    result.parity = t.c_cflag & PARENB;
    result.twoStopBits = t.c_cflag & CSTOPB;
    result.hardwareFlow = t.c_cflag & CRTSCTS;
    result.softwareFlow = t.c_iflag & (IXON | IXOFF);
    // Raw only when canonical mode, echo, signals, extended input, output processing, CR/NL
    // translation and bit stripping are all off.
    result.raw = !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_oflag & OPOST) &&
                 !(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP));
    return result;
}
