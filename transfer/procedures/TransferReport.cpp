// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/procedures/TransferReport.h"

std::optional<SettingsOrigin> TransferReport::origin() const
{
    // Only a successful transfer has an origin. The firmware text goes in as Latin-1 bytes, one
    // byte per character as received.
    if (!succeeded())
        return std::nullopt;
    return SettingsOrigin::of(direction == Direction::Read ? SettingsOrigin::Transfer::Read
                                                           : SettingsOrigin::Transfer::Write,
                              device, firmware.toLatin1(), time, SettingsOrigin::thisProgram());
}
