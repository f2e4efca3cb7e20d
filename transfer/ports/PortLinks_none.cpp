// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without /proc or /dev/serial/by-id: no stable names, and the
// holders of a device cannot be seen.
#include "transfer/ports/PortSystem.h"

namespace {

class NoHolders : public PortHolderLookup
{
public:
    QList<PortHolder> holdersOf(const QString &) override { return {}; }
    bool isRunning(const QString &) override { return false; }
};

} // namespace

namespace PortSystem {

QHash<QString, QString> stableNames()
{
    return {};
}

PortHolderLookup &holders()
{
    static NoHolders lookup;
    return lookup;
}

} // namespace PortSystem
