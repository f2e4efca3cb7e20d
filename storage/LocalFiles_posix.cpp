// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/LocalFiles.h"

#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalFiles {

namespace {

// A byte that starts no valid UTF-8 sequence is always 0x80 or above, so adding it to this base
// gives a lone low surrogate from U+DC80 to U+DCFF: 0xE9 becomes U+DCE9, and taking the base away
// gives the byte back.
constexpr char16_t ByteSurrogate = 0xDC00;

// The length of the valid UTF-8 sequence at data[i], or 0.
int utf8SequenceLength(const QByteArray &data, qsizetype i)
{
    const uchar lead = uchar(data[i]);
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t c = 0;
    // The lead ranges leave out 0xC0 and 0xC1, which could only start overlong two-byte forms, and
    // 0xF5 to 0xFF. A stray continuation byte (0x80 to 0xBF) also falls to the last branch and
    // gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > data.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar next = uchar(data[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong. An encoded surrogate such as
    // ED B3 A9 (0xDCE9) is refused too, so its three bytes become three byte surrogates. Otherwise
    // it would become U+DCE9, which toLocalName would write back as the single byte 0xE9.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return overlong || surrogate || c > 0x10FFFF ? 0 : length;
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. An interrupted
// call is retried, and a write of nothing is given errno EIO so that a failure always carries a
// reason.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Where a new file gets its permissions from when nothing is replaced.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is set to 0 and put straight back; a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden file beside `path` that holds all of `bytes` with `mode`, on the
// disk and closed: its name, or an empty name (nothing left behind) and
// *error.
QByteArray completeTemporaryBeside(const QByteArray &path, const QByteArray &bytes, mode_t mode,
                                   QString *error)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a/b.trseq" gives the folder "a" and the template "a/.b.trseq.XXXXXX". A name with no slash
    // uses ".", and for "/b" the slash is at 0, where qMax keeps "/" as the folder. mkostemp fills
    // in the Xs and creates the file only under a free name.
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(qMax<qsizetype>(slash, 1));
    QByteArray temporary = folder + "/." + path.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = reason(errno);
        return QByteArray();
    }
    // fchmod gives the temporary the mode the file is to have once it takes the name, and fsync
    // puts the bytes on the disk before that. The chain stops at the first step that fails, and
    // its errno is saved at once because close may change it.
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        *error = reason(!written ? writeError : closeError);
        ::unlink(temporary.constData());
        return QByteArray();
    }
    return temporary;
}

} // namespace

// Valid UTF-8 is decoded a sequence at a time, and every byte that starts none becomes its byte
// surrogate: "station-\xe9.trseq" gives "station-", then U+DCE9, then ".trseq".
QString fromLocalName(const QByteArray &name)
{
    QString text;
    qsizetype i = 0;
    while (i < name.size()) {
        const int length = utf8SequenceLength(name, i);
        if (length == 0) {
            text += QChar(char16_t(ByteSurrogate + uchar(name[i])));
            ++i;
        } else {
            text += QString::fromUtf8(name.constData() + i, length);
            i += length;
        }
    }
    return text;
}

QByteArray toLocalName(const QString &name)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A unit from U+DC80 to U+DCFF right after a high surrogate is the second half of a real
        // character, such as U+10080 (D800 DC80), and is encoded with it. Only an unpaired one
        // stands for a byte.
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate();
        if (unit >= 0xDC80 && unit <= 0xDCFF && !pairedLow) {
            bytes += name.mid(start, i - start).toUtf8();
            bytes += char(unit - ByteSurrogate);
            start = i + 1;
        }
    }
    return bytes + name.mid(start).toUtf8();
}

namespace {

// The rest of an open regular file, at most limit bytes.
bool readOpened(int fd, qint64 limit, QByteArray *contents, QString *error)
{
    contents->clear();
    char buffer[16384];
    // Each read asks for no more than the limit leaves, so a limit of SizeLimit + 1 reads at most
    // one byte past SizeLimit. A read of 0 is the end of the file.
    while (contents->size() < limit) {
        const ssize_t n =
            ::read(fd, buffer, size_t(qMin<qint64>(sizeof buffer, limit - contents->size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = reason(errno);
            return false;
        }
        if (n == 0)
            break;
        contents->append(buffer, n);
    }
    return true;
}

// The type is looked at before the file is opened: opening a serial device,
// even without blocking, raises its control lines, and a named pipe's
// writer may be waiting for a reader. The file opened is then checked to be
// the one looked at, in case it changed in between.
bool readLookedAt(const QByteArray &path, bool followLink, qint64 limit, QByteArray *contents,
                  QString *error)
{
    struct stat before
    {
    };
    if ((followLink ? ::stat(path.constData(), &before) : ::lstat(path.constData(), &before)) !=
        0) {
        *error = reason(errno);
        return false;
    }
    if (S_ISLNK(before.st_mode)) {
        *error = QStringLiteral("it is a symbolic link, not a regular file");
        return false;
    }
    if (!S_ISREG(before.st_mode)) {
        *error = notRegular(before.st_mode);
        return false;
    }
    // O_NOFOLLOW makes the open fail if the name has become a link since lstat. O_NONBLOCK keeps
    // the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.constData(), flags);
    if (fd < 0) {
        *error = reason(errno);
        return false;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) != 0) {
        *error = reason(errno);
        return false;
    }
    // A different inode or device means the name now leads to another file than the one that was
    // looked at; the message gives the opened file's type.
    if (!S_ISREG(opened.st_mode) || opened.st_ino != before.st_ino ||
        opened.st_dev != before.st_dev) {
        *error = notRegular(opened.st_mode);
        return false;
    }
    return readOpened(fd, limit, contents, error);
}

} // namespace

bool readRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error)
{
    return readLookedAt(toLocalName(name), true, limit, contents, error);
}

bool readOwnRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error)
{
    return readLookedAt(toLocalName(name), false, limit, contents, error);
}

bool replaceRegularFile(const QString &name, const QByteArray &bytes, QString *error)
{
    QByteArray path = toLocalName(name);
    struct stat existing
    {
    };
    const bool exists = ::stat(path.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        *error = reason(errno);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        *error = notRegular(existing.st_mode);
        return false;
    }
    if (exists) {
        // A symbolic link stays: its target is what gets replaced.
        if (char *target = ::realpath(path.constData(), nullptr)) {
            // realpath resolves every link in the chain, so the temporary is made in the target's
            // folder and the rename lands on the target. If realpath fails, the name as given is
            // used.
            path = target;
            std::free(target);
        }
    }
    // An existing file keeps its permission bits (07777 drops the file-type bits); a new one gets
    // 0666 less the umask.
    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();
    const QByteArray temporary = completeTemporaryBeside(path, bytes, mode, error);
    if (temporary.isEmpty())
        return false;
    if (::rename(temporary.constData(), path.constData()) != 0) {
        *error = reason(errno);
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

bool createRegularFile(const QString &name, const QByteArray &bytes, bool *taken, QString *error)
{
    *taken = false;
    const QByteArray path = toLocalName(name);
    // Unlike rename, link fails with EEXIST when the name is taken, so nothing is replaced. The
    // temporary name is removed either way, which leaves the file under its one name, and errno is
    // saved first because unlink may change it.
    const QByteArray temporary = completeTemporaryBeside(path, bytes, newFileMode(), error);
    if (temporary.isEmpty())
        return false;
    // link() gives the complete file its name only if nothing has it yet.
    const bool linked = ::link(temporary.constData(), path.constData()) == 0;
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (!linked) {
        *taken = linkError == EEXIST;
        *error = reason(linkError);
        return false;
    }
    return true;
}

QString whyNotReplaceable(const QString &name)
{
    struct stat existing
    {
    };
    // A name that stat cannot look at, missing or not, gives no reason, just as a regular file
    // does; replaceRegularFile reports such errors itself.
    if (::stat(toLocalName(name).constData(), &existing) != 0 || S_ISREG(existing.st_mode))
        return QString();
    return notRegular(existing.st_mode);
}

} // namespace LocalFiles
