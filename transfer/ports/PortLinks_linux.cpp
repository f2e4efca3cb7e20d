// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: the stable names udev makes in /dev/serial/by-id, and the programs
// holding a device, found through their open files in /proc.
#include "storage/LocalFiles.h"
#include "transfer/ports/PortSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only character devices count. stat follows links, so an fd entry or a by-id name gives the
// device's own number, and comparing numbers matches one device under any of its names.
bool deviceNumber(const QByteArray &path, dev_t *number)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return false;
    *number = info.st_rdev;
    return true;
}

QString programName(const QString &processFolder)
{
    // comm holds the process's short name followed by a line feed, which trimmed removes. An
    // unreadable file gives an empty name, which holderText shows as "a program".
    QFile comm(processFolder + QLatin1String("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(comm.readAll()).trimmed();
}

bool hasOpen(const QString &processFolder, dev_t device)
{
    const QDir fds(processFolder + QLatin1String("/fd"));
    // Another user's open files stay hidden unless this program runs as root.
    const QStringList entries = fds.entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : entries) {
        dev_t number;
        if (deviceNumber(QFile::encodeName(fds.filePath(fd)), &number) && number == device)
            return true;
    }
    return false;
}

QStringList processFolders()
{
    QStringList folders;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        // Keeps folders named by a number, the process ids, e.g. "/proc/1234". It skips entries
        // such as "self".
        entry.toLongLong(&isNumber);
        if (isNumber)
            folders << QLatin1String("/proc/") + entry;
    }
    return folders;
}

class ProcHolders : public PortHolderLookup
{
public:
    QList<PortHolder> holdersOf(const QString &device) override
    {
        QList<PortHolder> holders;
        dev_t number;
        if (!deviceNumber(LocalFiles::toLocalName(device), &number))
            return holders;
        // This program's own process is skipped, so its own handle on the port is never reported
        // as a holder.
        const QString own = QString::number(::getpid());
        for (const QString &folder : processFolders()) {
            // mid(6) cuts off "/proc/": "/proc/1234" gives "1234".
            const QString pid = folder.mid(6);
            if (pid != own && hasOpen(folder, number))
                holders.append({pid.toLongLong(), programName(folder)});
        }
        return holders;
    }

    bool isRunning(const QString &program) override
    {
        for (const QString &folder : processFolders()) {
            // Compares the whole comm name case-sensitively, so "brltty" matches only a process
            // whose comm is exactly that.
            if (programName(folder) == program)
                return true;
        }
        return false;
    }
};

} // namespace

namespace PortSystem {

// Maps each device's canonical path to its by-id link. Broken links give an empty canonical path
// and are skipped. If two links reach one device, the one listed later replaces the earlier.
QHash<QString, QString> stableNames()
{
    QHash<QString, QString> names;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    const QStringList links = byId.entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString &link : links) {
        const QString path = byId.filePath(link);
        const QString device = QFileInfo(path).canonicalFilePath();
        if (!device.isEmpty())
            names.insert(device, path);
    }
    return names;
}

PortHolderLookup &holders()
{
    static ProcHolders lookup;
    return lookup;
}

} // namespace PortSystem
