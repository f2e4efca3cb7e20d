// SPDX-License-Identifier: GPL-3.0-or-later
// Windows names are UTF-16, its links made by QFile::link are shortcut
// files, and it has no named pipes, device nodes, owners and modes of POSIX
// or file size limit in the file system: every case that needs one is
// skipped. Links of its own (hard or symbolic) are not made here either.
#include "tests/support/TestSystem.h"

bool TestSystem::namesAreBytes()
{
    return false;
}

bool TestSystem::namesMayHoldControls()
{
    return false;
}

bool TestSystem::linksAreSymbolic()
{
    return false;
}

bool TestSystem::hasUnixDevices()
{
    return false;
}

bool TestSystem::hasNamedPipes()
{
    return false;
}

bool TestSystem::makeNamedPipe(const QString &)
{
    return false;
}

bool TestSystem::makeDeviceCopy(const QString &, Device)
{
    return false;
}

bool TestSystem::makeSymbolicLinkByName(const QByteArray &, const QByteArray &)
{
    return false;
}

bool TestSystem::writeNewFileByName(const QByteArray &, const QByteArray &)
{
    return false;
}

bool TestSystem::readableByName(const QByteArray &)
{
    return false;
}

bool TestSystem::makesLinks()
{
    return false;
}

bool TestSystem::makeHardLink(const QString &, const QString &)
{
    return false;
}

bool TestSystem::hasOwnersAndModes()
{
    return false;
}

bool TestSystem::setMode(const QString &, int)
{
    return false;
}

bool TestSystem::setOwner(const QString &, int)
{
    return false;
}

bool TestSystem::runsAsSuperUser()
{
    return false;
}

void TestSystem::removeByName(const QByteArray &) {}

struct TestSystem::FileSizeLimit::Before
{
};

bool TestSystem::FileSizeLimit::possible()
{
    return false;
}

TestSystem::FileSizeLimit::FileSizeLimit(qint64) {}

TestSystem::FileSizeLimit::~FileSizeLimit() = default;
