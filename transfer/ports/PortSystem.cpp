// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/PortSystem.h"
#include "transfer/ports/SerialPortListing.h"

PortEnvironment PortEnvironment::system()
{
    return {&SystemPortList::instance(), &PortSystem::holders(), &PortSystem::facts()};
}

// A lock file or an exclusive claim says so in the reason.
bool PortSystemFacts::refusalMeansHeld(const QString &reason)
{
    return reason.contains(QLatin1String("lock"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}
