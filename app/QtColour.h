// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/colours/Rgb.h"

#include <QColor>

// The settings logic names colours without the GUI module; the window
// turns them into Qt's.
inline QColor toQColor(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}
