// SPDX-License-Identifier: GPL-3.0-or-later
// Systems other than Linux report no opens of a file, their desktop data
// folder need not follow XDG_DATA_HOME, and their C library has no paper
// size of a locale: the cases are skipped.
#include "tests/support/TestSystem.h"

bool TestSystem::dataFolderFollowsXdg()
{
    return false;
}

bool TestSystem::OpenWatch::possible()
{
    return false;
}

TestSystem::OpenWatch::OpenWatch(const QString &) {}

TestSystem::OpenWatch::~OpenWatch() = default;

bool TestSystem::OpenWatch::isWatching() const
{
    return false;
}

bool TestSystem::OpenWatch::opened() const
{
    return false;
}

bool TestSystem::paperLocale(const QString &, const QString &, QString *localePath)
{
    localePath->clear();
    return false;
}
