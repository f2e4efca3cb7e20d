// SPDX-License-Identifier: GPL-3.0-or-later
// What Linux alone has among the systems the tests run on: inotify, which
// reports every open of a file, a desktop whose data folder follows
// XDG_DATA_HOME, and the C library's paper size of a locale.
#include "tests/support/TestSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <clocale>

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

namespace {

bool isInstalledLocale(const QString &name)
{
    const QByteArray current = std::setlocale(LC_PAPER, nullptr);
    const bool known = std::setlocale(LC_PAPER, name.toLatin1().constData());
    std::setlocale(LC_PAPER, current.constData());
    return known;
}

// Where the C library's locale sources are (the locales package), nothing
// is installed: the locale is compiled into a folder of the test's own.
bool madeLocale(const QString &name, const QString &folder)
{
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    const QString territory = name.section(QLatin1Char('.'), 0, 0);
    if (localedef.isEmpty() ||
        !QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/") + territory) ||
        !QDir().mkpath(folder))
        return false;
    QProcess make;
    make.start(localedef, {QStringLiteral("-i"), territory, QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), QDir(folder).filePath(name)});
    return make.waitForFinished(60000) && make.exitStatus() == QProcess::NormalExit &&
           make.exitCode() == 0;
}

} // namespace

bool TestSystem::paperLocale(const QString &name, const QString &folder, QString *localePath)
{
    localePath->clear();
    if (isInstalledLocale(name))
        return true;
    if (!madeLocale(name, folder))
        return false;
    *localePath = folder;
    return true;
}
