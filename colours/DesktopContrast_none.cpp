// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without a switch of their own that Qt 6.4 passes on: the desktop
// palette alone tells.
#include "colours/DesktopContrast.h"

bool DesktopContrast::systemAsksForHighContrast()
{
    return false;
}
