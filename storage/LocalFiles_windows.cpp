// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/LocalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

// Windows names are UTF-16 and reach the program whole, so no byte needs
// keeping; the checks go through Qt's files.
namespace LocalFiles {

namespace {

QString notRegular(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("it is a folder, not a regular file")
                        : QStringLiteral("it is not a regular file");
}

} // namespace

QString fromLocalName(const QByteArray &name)
{
    return QString::fromUtf8(name);
}

QByteArray toLocalName(const QString &name)
{
    return name.toUtf8();
}

bool readRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        *error = notRegular(info);
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *contents = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool readOwnRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error)
{
    if (QFileInfo(name).isSymLink()) {
        *error = QStringLiteral("it is a symbolic link, not a regular file");
        return false;
    }
    return readRegularFile(name, limit, contents, error);
}

bool replaceRegularFile(const QString &name, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        *error = notRegular(info);
        return false;
    }
    // Unbuffered: a buffered write that fails only at the flush is not seen
    // by commit(), which would then replace the file with what was written.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// The whole file under a temporary name first; QFile::rename never
// replaces a file that has the name already.
bool createRegularFile(const QString &name, const QByteArray &bytes, bool *taken, QString *error)
{
    *taken = false;
    const QFileInfo info(name);
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        *error = temporary.errorString();
        return false;
    }
    temporary.close();
    if (!temporary.rename(name)) {
        *taken = QFileInfo::exists(name);
        *error = temporary.errorString();
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}

QString whyNotReplaceable(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() && !info.isFile() ? notRegular(info) : QString();
}

} // namespace LocalFiles
