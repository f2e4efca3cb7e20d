// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessGui.h"

// Windows' own platform needs no display of its own and brings the system's
// fonts (Qt's offscreen platform finds none there).
void HeadlessGui::selectDisplaylessPlatform() {}
