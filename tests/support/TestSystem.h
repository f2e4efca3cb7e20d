// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// What the tests make and ask of the system beyond Qt: special files, links,
// owners and modes, names as raw bytes, a file size limit, a watch on what
// opens a file. One back end a system; where the system cannot do a thing,
// its function says so and the test skips that case.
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
// Whether makeSymbolicLinkByName and makeHardLink make links here.
bool makesLinks();
// A second name of the same file.
bool makeHardLink(const QString &target, const QString &link);

// Files and folders have an owning user and a mode of permission bits, as
// on POSIX; only then are the three functions below of use.
bool hasOwnersAndModes();
bool setMode(const QString &path, int mode);
bool setOwner(const QString &path, int user);
// Whether this program runs as the super user, who may give a file away.
bool runsAsSuperUser();

// Whether the desktop's data folder is where XDG_DATA_HOME says, as on a
// Linux desktop.
bool dataFolderFollowsXdg();

// A locale such as "en_US.UTF-8" whose paper size (LC_PAPER, glibc's) a
// child may be given: installed, or compiled by localedef into folder, in
// which case *localePath is that folder, for LOCPATH. False where the C
// library has no paper size or the locale cannot be had.
bool paperLocale(const QString &name, const QString &folder, QString *localePath);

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

// Says whether anybody opened a file (a named pipe, a device) since the
// watch began: a node opened even for a moment, without blocking, is seen.
// Only Linux reports such opens (by inotify); elsewhere nothing is watched.
class OpenWatch
{
public:
    static bool possible();
    explicit OpenWatch(const QString &path);
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isWatching() const;
    bool opened() const;

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace TestSystem
