// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// What the tests make and ask of the system beyond Qt: special files, names
// as raw bytes, a file size limit. One back end a system; where the system
// cannot do a thing, its function says so and the test skips that case.
namespace TestSystem {

// Names are the system's bytes, handed over as given (POSIX), rather than
// UTF-16 (Windows); only then are the ...ByName functions below of use.
bool namesAreBytes();
// Whether a file name may hold control characters.
bool namesMayHoldControls();
// Whether QFile::link makes a symbolic link rather than a shortcut file.
bool linksAreSymbolic();

// /dev/null, /dev/full, /bin/sh, and starting a program with a standard
// stream closed (see CliRun).
bool hasUnixDevices();
bool hasNamedPipes();
bool makeNamedPipe(const QString &path);
enum class Device { Null, Full };
// A device node like /dev/null or /dev/full, where this user may make one.
bool makeDeviceCopy(const QString &path, Device device);

bool makeSymbolicLinkByName(const QByteArray &target, const QByteArray &link);
// Creates a new file under exactly these bytes and writes contents to it.
bool writeNewFileByName(const QByteArray &name, const QByteArray &contents);
bool readableByName(const QByteArray &name);
// For names QTemporaryDir cannot remove itself.
void removeByName(const QByteArray &name);

// While it lives, a file may grow to no more than the given bytes: a write
// past it fails with EFBIG, as one fails with ENOSPC on a full disk.
class FileSizeLimit
{
public:
    static bool possible();
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct Before;
    std::unique_ptr<Before> m_before;
};

} // namespace TestSystem
