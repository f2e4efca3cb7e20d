// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/DeviceClaim.h"

#include "protocol/PrintableText.h"
#include "storage/LocalFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The name QSerialPort gives its lock file for a device.
QString qtLockFileName(const QString &device)
{
    // Strips a leading "/dev/" and turns every other slash into an underscore. For example,
    // "/dev/ttyUSB0" gives "LCK..ttyUSB0" and "/dev/serial/by-id/x" gives "LCK..serial_by-id_x".
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    return QLatin1String("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// The two handles reach one device node only when it is the same file on the same filesystem and
// stands for the same device number.
bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

} // namespace

// Releases first, so a failed claim never keeps a descriptor or its lock. Returns false so callers
// can return it directly.
bool DeviceClaim::fail(QSerialPort::SerialPortError error, const QString &reason)
{
    release();
    m_error = error;
    m_reason = reason;
    return false;
}

bool DeviceClaim::failFromErrno(int error, const QString &name)
{
    const QString text = qt_error_string(error);
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
        return fail(QSerialPort::DeviceNotFoundError, text);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
        return fail(QSerialPort::PermissionError, text);
    // The count is of the name as the caller gave it, not of the resolved path.
    case ENAMETOOLONG:
        return fail(
            QSerialPort::UnsupportedOperationError,
            QStringLiteral("%1: the name (%2 characters) is longer than this system allows.")
                .arg(text)
                .arg(name.size()));
    default:
        return fail(QSerialPort::UnknownError, text);
    }
}

// The order matters: resolve links, check the lock name's length, open, confirm a terminal, check
// exclusive mode, then take the lock. Any failure releases what was taken so far.
bool DeviceClaim::claim(const QString &name)
{
    release();
    m_error = QSerialPort::NoError;
    m_reason.clear();

    // The name's own bytes, also where they are not UTF-8 (see LocalFiles).
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(LocalFiles::toLocalName(name).constData(), nullptr), &std::free);
    if (!real)
        return failFromErrno(errno, name);
    m_path = LocalFiles::fromLocalName(QByteArray(real.get()));
    // The length is in UTF-8 bytes of the lock file name for the resolved path. For example, a
    // 252-byte device name after "/dev/" gives 5 + 252 = 257, which is over the limit.
    if (qtLockFileName(m_path).toUtf8().size() > MaxLockFileName)
        return fail(QSerialPort::UnsupportedOperationError,
                    QStringLiteral("The device %1 has a name too long to be locked.")
                        .arg(PrintableText::fromText(m_path)));

    // O_NONBLOCK keeps the open from waiting on the modem lines, O_NOCTTY keeps the device from
    // becoming this process's controlling terminal, and O_CLOEXEC keeps the descriptor out of
    // child processes.
    m_descriptor = ::open(real.get(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_descriptor < 0)
        return failFromErrno(errno, name);
    if (!::isatty(m_descriptor))
        return fail(
            QSerialPort::UnsupportedOperationError,
            QStringLiteral("%1 is not a serial device.").arg(PrintableText::fromText(m_path)));
#ifdef TIOCGEXCL
    // Exclusive mode keeps other programs out, but not one run as root.
    int exclusive = 0;
    // If the query itself fails, the port is not refused here.
    if (::ioctl(m_descriptor, TIOCGEXCL, &exclusive) == 0 && exclusive)
        return fail(
            QSerialPort::PermissionError,
            QStringLiteral("The port is busy: another program has it open for its own use."));
#endif
    // LOCK_NB returns at once when another holder has the lock, instead of waiting for it.
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return fail(QSerialPort::PermissionError,
                        QStringLiteral("The port is locked by another program."));
        return failFromErrno(errno, name);
    }
    return true;
}

bool DeviceClaim::isClaimed(const QSerialPort &port) const
{
    struct stat ours, theirs;
    // Compares the devices by fstat, so a link changed between claim() and Qt's open is caught. An
    // invalid handle on either side gives false.
    return m_descriptor >= 0 && port.handle() >= 0 && ::fstat(m_descriptor, &ours) == 0 &&
           ::fstat(port.handle(), &theirs) == 0 && sameFile(ours, theirs);
}

void DeviceClaim::release()
{
    // Closing the descriptor drops the lock with it.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // Reset even when already -1, so release() may be called any number of times.
    m_descriptor = -1;
}
