// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A symbolic link to the simulator's device, placed on request and removed
// again when this goes, unless another simulator has put its own there
// meanwhile.
class DeviceLink
{
public:
    DeviceLink() = default;
    ~DeviceLink();
    DeviceLink(const DeviceLink &) = delete;
    DeviceLink &operator=(const DeviceLink &) = delete;

    // Never replaces a file, and another link only when told to: it may be
    // someone else's (a /dev/serial/by-id/ link, a second simulator's).
    bool place(const QString &device, const QString &link, bool replace, QString *error);

private:
    QString m_device;
    QString m_link;
};
