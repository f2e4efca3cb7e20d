// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/procedures/TransferWait.h"

// Waits the given time on the calling thread with its event loop running,
// so timers, signals and (in the window) painting go on meanwhile.
class EventLoopWait : public TransferWait
{
public:
    void wait(int milliseconds) override;
};
