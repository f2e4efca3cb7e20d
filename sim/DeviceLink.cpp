// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/DeviceLink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

QByteArray linkTarget(const QString &link)
{
    // readlink writes no terminating NUL and returns the byte count, which is used to cut the
    // buffer. A failure, such as the path not being a link, gives an empty array.
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n =
        ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    return n < 0 ? QByteArray() : target.left(int(n));
}

bool placeLink(const QString &device, const QString &link, bool replace, QString *error)
{
    // isSymLink looks at the link itself, not at what it points to, so a dangling link is still
    // seen as one.
    const QFileInfo info(link);
    const QByteArray target = QFile::encodeName(device);
    if (info.isSymLink() && !replace) {
        *error = QStringLiteral("%1 is already a link to %2; --replace-link replaces it")
                     .arg(link, QFile::decodeName(linkTarget(link)));
        return false;
    }
    if (info.isSymLink()) {
        // A new link under a name of its own, renamed over the old one in one step.
        const QString temporary =
            QStringLiteral("%1.trseq-sim-%2").arg(link).arg(QCoreApplication::applicationPid());
        const QByteArray name = QFile::encodeName(temporary);
        if (::symlink(target.constData(), name.constData()) != 0 ||
            ::rename(name.constData(), QFile::encodeName(link).constData()) != 0) {
            *error = QStringLiteral("cannot replace the link %1: %2").arg(link, qt_error_string());
            ::unlink(name.constData());
            return false;
        }
        return true;
    }
    // A real file or device at the path is never replaced, even with replace set.
    if (info.exists()) {
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(link);
        return false;
    }
    if (::symlink(target.constData(), QFile::encodeName(link).constData()) != 0) {
        *error = QStringLiteral("cannot create the link %1: %2").arg(link, qt_error_string());
        return false;
    }
    return true;
}

} // namespace

bool DeviceLink::place(const QString &device, const QString &link, bool replace, QString *error)
{
    if (!placeLink(device, link, replace, error))
        return false;
    // The members are set only after a link is placed, so the destructor touches only a link this
    // object made.
    m_device = device;
    m_link = link;
    return true;
}

// Another simulator may have put its own link there meanwhile.
DeviceLink::~DeviceLink()
{
    // The link is removed only while it still points at this object's device; with no link placed,
    // nothing happens.
    if (!m_link.isEmpty() && linkTarget(m_link) == QFile::encodeName(m_device))
        ::unlink(QFile::encodeName(m_link).constData());
}
