// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Windows open centred on the screen the first time; after that they stay
// where the user put them.
namespace ScreenPlacement {
void centreOnScreen(QWidget *window);
// Next to the anchor window, on its right where the screen has room, else
// on its left, else as near to its right as the screen allows.
void placeBeside(QWidget *window, const QWidget *anchor);
} // namespace ScreenPlacement
