// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Windows open centred on the screen the first time; after that they stay
// where the user put them.
namespace ScreenPlacement {
void centreOnScreen(QWidget *window);

// Where a window and the anchor window it belongs to go so that neither
// hides the other, as frames on the screen's available area.
struct Arrangement
{
    QRect window;
    QRect anchor;
};

// Beside the anchor where the screen has room (its right, else its left),
// else below or above it, else both moved: side by side, else one over the
// other, the window made smaller if it must.
Arrangement arrangeBeside(const QRect &anchor, const QSize &window, const QRect &available);

// arrangeBeside applied to the windows themselves.
void placeBeside(QWidget *window, QWidget *anchor);
} // namespace ScreenPlacement
