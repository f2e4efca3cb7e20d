// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

// Windows names are UTF-16 and reach the program whole, so no byte needs
// keeping. A new file is written by a small Win32 writer of its own, so that
// it is on the disk (FlushFileBuffers) before it takes its name, as fsync
// makes it on POSIX; Qt's QSaveFile ignores a failed flush.
namespace LocalFiles {

namespace {

QString notRegular(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("it is a folder, not a regular file")
                        : QStringLiteral("it is not a regular file");
}

QString reason(DWORD error)
{
    return qt_error_string(int(error));
}

const wchar_t *wide(const QString &name)
{
    return reinterpret_cast<const wchar_t *>(name.utf16());
}

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// A hidden file beside `path` that holds all of `bytes`, flushed to the disk
// and closed: its name, or an empty name (nothing left behind) and *error.
QString completeTemporaryBeside(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = QDir::toNativeSeparators(
            info.absolutePath() + QStringLiteral("/.") + info.fileName() +
            QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                      QLatin1Char('0')));
        HANDLE file = CreateFileW(wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            *error = reason(GetLastError());
            return QString();
        }
        const bool written = writeAll(file, bytes) && FlushFileBuffers(file);
        const DWORD writeError = GetLastError();
        const bool closed = CloseHandle(file);
        const DWORD closeError = GetLastError();
        if (!written || !closed) {
            *error = reason(!written ? writeError : closeError);
            DeleteFileW(wide(temporary));
            return QString();
        }
        return temporary;
    }
    *error = reason(ERROR_FILE_EXISTS);
    return QString();
}

// The complete temporary file takes the name, replacing what has it only
// when asked to; the rename itself reaches the disk before this returns.
bool giveName(const QString &temporary, const QString &name, bool replace, DWORD *error)
{
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(wide(temporary), wide(QDir::toNativeSeparators(name)), flags))
        return true;
    *error = GetLastError();
    DeleteFileW(wide(temporary));
    return false;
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
    // A symbolic link stays: its target is what gets replaced.
    const QString target = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString temporary = completeTemporaryBeside(target, bytes, error);
    if (temporary.isEmpty())
        return false;
    DWORD renameError = 0;
    if (!giveName(temporary, target, true, &renameError)) {
        *error = reason(renameError);
        return false;
    }
    return true;
}

// Without MOVEFILE_REPLACE_EXISTING the rename never replaces a file that
// has the name already, even one made a moment before by another program.
bool createRegularFile(const QString &name, const QByteArray &bytes, bool *taken, QString *error)
{
    *taken = false;
    const QString path = QFileInfo(name).absoluteFilePath();
    const QString temporary = completeTemporaryBeside(path, bytes, error);
    if (temporary.isEmpty())
        return false;
    DWORD renameError = 0;
    if (!giveName(temporary, path, false, &renameError)) {
        *taken = renameError == ERROR_ALREADY_EXISTS || renameError == ERROR_FILE_EXISTS;
        *error = reason(renameError);
        return false;
    }
    return true;
}

QString whyNotReplaceable(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() && !info.isFile() ? notRegular(info) : QString();
}

} // namespace LocalFiles
