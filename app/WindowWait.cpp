// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowWait.h"

#include "app/InputBlocker.h"

void WindowWait::wait(int milliseconds)
{
    InputBlocker blocker;
    m_loop.wait(milliseconds);
}
