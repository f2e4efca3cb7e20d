// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/TransferWait.h"

// Waits the given time on the calling thread while the windows go on
// painting; user input arriving meanwhile is dropped.
class EventLoopWait : public TransferWait
{
public:
    void wait(int milliseconds) override;
};
