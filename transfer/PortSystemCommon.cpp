// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/PortSystem.h"
#include "transfer/SerialPortListing.h"

// Gathers the system's port list, holders and facts into one PortEnvironment.
PortEnvironment PortEnvironment::system()
{
    return {&SystemPortList::instance(), &PortSystem::holders(), &PortSystem::facts()};
}
