// SPDX-License-Identifier: GPL-3.0-or-later
// Linux, macOS and other POSIX systems: a device is its device number, and
// any other file its file system and inode, whatever links lead to it.
#include "storage/PortIdentity.h"

#include "storage/LocalFiles.h"

#include <QDir>

#include <sys/stat.h>

namespace PortIdentity {

QString ofDevice(const QString &portName)
{
    struct stat info
    {
    };
    // stat() follows links and opens nothing.
    if (::stat(LocalFiles::toLocalName(portName).constData(), &info) != 0)
        return QStringLiteral("name:") + QDir::cleanPath(portName);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("device:%1").arg(quint64(info.st_rdev));
    return QStringLiteral("file:%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
}

} // namespace PortIdentity
