// SPDX-License-Identifier: GPL-3.0-or-later
// What Linux alone has among the systems the tests run on: inotify, which
// reports every open of a file, and a desktop whose data folder follows
// XDG_DATA_HOME.
#include "tests/support/TestSystem.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

bool TestSystem::dataFolderFollowsXdg()
{
    return true;
}

bool TestSystem::OpenWatch::possible()
{
    return true;
}

TestSystem::OpenWatch::OpenWatch(const QString &path)
    : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      m_watch(m_fd < 0 ? -1 : ::inotify_add_watch(m_fd, QFile::encodeName(path), IN_OPEN))
{
}

TestSystem::OpenWatch::~OpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TestSystem::OpenWatch::isWatching() const
{
    return m_watch >= 0;
}

bool TestSystem::OpenWatch::opened() const
{
    char events[4096];
    return ::read(m_fd, events, sizeof events) > 0;
}
