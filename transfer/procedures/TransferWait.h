// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed waits of a transfer. The program waits for real; tests pass a
// virtual wait so the protocol's seconds cost them nothing.
class TransferWait
{
public:
    virtual ~TransferWait() = default;
    virtual void wait(int milliseconds) = 0;
};
