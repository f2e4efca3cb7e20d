// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class PortListSource;

// A program that has a serial device open.
struct PortHolder
{
    qint64 processId = 0;
    QString program; // its name as the system gives it, shown escaped
};

// Who holds a device, where the system lets us see it.
class PortHolderLookup
{
public:
    virtual ~PortHolderLookup() = default;
    // The other programs that have the device open (links followed).
    virtual QList<PortHolder> holdersOf(const QString &device) = 0;
    // True when a program of this name runs (a service such as brltty).
    virtual bool isRunning(const QString &program) = 0;
};

// Whom a device belongs to and what its mode lets them do.
struct DeviceAccess
{
    QString owner;                 // the user, by name (by number where it has none)
    QString group;                 // the same for the group
    bool groupIsSuperuser = false; // the system's own group (gid 0), not one to join
    int mode = 0;                  // the permission bits, as chmod takes them (0660)

    bool groupMayReadAndWrite() const { return (mode & 060) == 060; }
};

// What decides whether this user may open a device.
class PortSystemFacts
{
public:
    virtual ~PortSystemFacts() = default;
    // The owner, group and mode of the device (links followed); none where
    // the system has no such thing or the device cannot be looked at.
    virtual std::optional<DeviceAccess> accessOf(const QString &device) = 0;
    // The user this program runs as.
    virtual QString userName() = 0;
    // True when this program already has the group's rights.
    virtual bool hasGroupNow(const QString &group) = 0;
    // True when the group database lists the user in it (a later login has it).
    virtual bool isListedInGroup(const QString &group) = 0;
    // True when a refused open, with the system's reason, means that another
    // program holds the port rather than that this user may not use it.
    virtual bool refusalMeansHeld(const QString &reason);
};

// The system's own answers, one back end a file, chosen by the build: the
// stable names and the holders from /dev/serial/by-id and /proc on Linux
// (PortLinks_linux.cpp), none elsewhere (PortLinks_none.cpp); the groups of
// POSIX systems (PortFacts_posix.cpp), none on Windows (PortFacts_windows.cpp).
namespace PortSystem {

// Each device with a stable name (Linux: /dev/serial/by-id/...), by device.
QHash<QString, QString> stableNames();

PortHolderLookup &holders();
PortSystemFacts &facts();

} // namespace PortSystem

// What an explanation of a failed open may look at; the system's by default.
struct PortEnvironment
{
    PortListSource *ports;
    PortHolderLookup *holders;
    PortSystemFacts *facts;

    static PortEnvironment system();
};
