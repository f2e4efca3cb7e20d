// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/procedures/EventLoopWait.h"

// The window's wait during a transfer: the windows go on painting, and user
// input arriving meanwhile is dropped.
class WindowWait : public TransferWait
{
public:
    void wait(int milliseconds) override;

private:
    EventLoopWait m_loop;
};
