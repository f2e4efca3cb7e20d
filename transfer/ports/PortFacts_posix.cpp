// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX systems: a device is opened through its group, which a user joins
// in the group database and has from the next login on.
#include "storage/LocalFiles.h"
#include "transfer/ports/PortSystem.h"

#include <QVarLengthArray>

#include <algorithm>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the group database by name. On false, *id is left unset, and the callers then return false
// without reading it.
bool groupId(const QString &group, gid_t *id)
{
    const struct group *entry = ::getgrnam(group.toLocal8Bit().constData());
    if (!entry)
        return false;
    *id = entry->gr_gid;
    return true;
}

class PosixFacts : public PortSystemFacts
{
public:
    std::optional<DeviceAccess> accessOf(const QString &device) override
    {
        struct stat info;
        // stat follows links, so a /dev/serial/by-id name reports the device it points to. A
        // device that cannot be read gets the general advice instead.
        if (::stat(LocalFiles::toLocalName(device).constData(), &info) != 0)
            return std::nullopt;
        const struct passwd *owner = ::getpwuid(info.st_uid);
        const struct group *group = ::getgrgid(info.st_gid);
        DeviceAccess access;
        // A user or group missing from the databases is shown by its number.
        access.owner =
            owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(info.st_uid);
        access.group =
            group ? QString::fromLocal8Bit(group->gr_name) : QString::number(info.st_gid);
        access.groupIsSuperuser = info.st_gid == 0;
        // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
        // that modeText shows "0660" for an ordinary device.
        access.mode = int(info.st_mode & 07777);
        return access;
    }

    QString userName() override
    {
        const struct passwd *entry = ::getpwuid(::geteuid());
        return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
    }

    bool hasGroupNow(const QString &group) override
    {
        gid_t id;
        if (!groupId(group, &id))
            return false;
        // The effective group is checked on its own, since getgroups need not include it.
        if (::getegid() == id)
            return true;
        // The first call only counts the groups; the second fills the array. A negative result
        // from either call is treated as no groups.
        const int count = ::getgroups(0, nullptr);
        if (count <= 0)
            return false;
        QVarLengthArray<gid_t, 64> groups(count);
        const int got = ::getgroups(count, groups.data());
        return std::find(groups.begin(), groups.begin() + std::max(got, 0), id) !=
               groups.begin() + std::max(got, 0);
    }

    // Reads the databases rather than the process: the user's primary group in passwd, or the
    // user's name in the group's member list.
    bool isListedInGroup(const QString &group) override
    {
        gid_t id;
        const struct passwd *user = ::getpwuid(::geteuid());
        if (!user || !groupId(group, &id))
            return false;
        if (user->pw_gid == id)
            return true;
        const struct group *entry = ::getgrgid(id);
        for (char **member = entry ? entry->gr_mem : nullptr; member && *member; ++member) {
            if (qstrcmp(*member, user->pw_name) == 0)
                return true;
        }
        return false;
    }
};

} // namespace

PortSystemFacts &PortSystem::facts()
{
    // One instance is built on the first call and kept for the program's life.
    static PosixFacts facts;
    return facts;
}
