// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: serial ports have no group to join; a port that is refused is
// one that another program holds.
#include "transfer/ports/PortSystem.h"

#include <QtGlobal>

namespace {

class WindowsFacts : public PortSystemFacts
{
public:
    std::optional<DeviceAccess> accessOf(const QString &) override { return std::nullopt; }
    QString userName() override { return qEnvironmentVariable("USERNAME"); }
    bool hasGroupNow(const QString &) override { return false; }
    bool isListedInGroup(const QString &) override { return false; }
    // "Access denied" on a port means that another program holds it.
    bool refusalMeansHeld(const QString &) override { return true; }
};

} // namespace

PortSystemFacts &PortSystem::facts()
{
    static WindowsFacts facts;
    return facts;
}
