// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestSystem.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The POSIX back end: every capability query answers true except runsAsSuperUser, which checks the
// effective user id. Most make, set and remove functions are a single system call on the path's
// QFile::encodeName bytes, or on the given bytes as they stand for the ...ByName ones, and report
// only whether that call returned 0. FileSizeLimit lowers the soft file size limit while it lives
// and restores it and the SIGXFSZ handler on destruction.
bool TestSystem::namesAreBytes()
{
    return true;
}

bool TestSystem::namesMayHoldControls()
{
    return true;
}

bool TestSystem::linksAreSymbolic()
{
    return true;
}

bool TestSystem::hasUnixDevices()
{
    return true;
}

bool TestSystem::hasNamedPipes()
{
    return true;
}

bool TestSystem::makeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool TestSystem::makeDeviceCopy(const QString &path, Device device)
{
    // Both nodes use major 1: Null gets minor 3, Full gets minor 7.
    const unsigned minor = device == Device::Null ? 3 : 7;
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, minor)) == 0;
}

bool TestSystem::makeSymbolicLinkByName(const QByteArray &target, const QByteArray &link)
{
    return ::symlink(target.constData(), link.constData()) == 0;
}

bool TestSystem::writeNewFileByName(const QByteArray &name, const QByteArray &contents)
{
    // O_EXCL makes the call fail when the name already exists, so an existing file is never
    // overwritten.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    QFile file;
    // Until QFile owns the descriptor it must be closed here. Once it is open, AutoCloseHandle
    // closes it when the file goes out of scope.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // A short write or a failed flush reports false.
    return file.write(contents) == contents.size() && file.flush();
}

bool TestSystem::readableByName(const QByteArray &name)
{
    return ::access(name.constData(), R_OK) == 0;
}

bool TestSystem::makesLinks()
{
    return true;
}

bool TestSystem::makeHardLink(const QString &target, const QString &link)
{
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool TestSystem::hasOwnersAndModes()
{
    return true;
}

bool TestSystem::setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

bool TestSystem::setOwner(const QString &path, int user)
{
    // The group is set to the same number as the user.
    return ::chown(QFile::encodeName(path).constData(), uid_t(user), gid_t(user)) == 0;
}

bool TestSystem::runsAsSuperUser()
{
    return ::geteuid() == 0;
}

void TestSystem::removeByName(const QByteArray &name)
{
    ::unlink(name.constData());
}

// Holds what the constructor replaced so that the destructor can put it back.
struct TestSystem::FileSizeLimit::Before
{
    rlimit limit{};
    void (*signal)(int) = nullptr;
};

bool TestSystem::FileSizeLimit::possible()
{
    return true;
}

TestSystem::FileSizeLimit::FileSizeLimit(qint64 bytes) : m_before(std::make_unique<Before>())
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    m_before->signal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_before->limit);
    // Only the soft limit drops; the hard limit stays as it was, so the old soft limit can be
    // restored.
    const rlimit lower{rlim_t(bytes), m_before->limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &lower);
}

TestSystem::FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before->limit);
    std::signal(SIGXFSZ, m_before->signal);
}
