// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

// A window of fixed size (not resizable by dragging) that is its design
// size at the design font and grows, never shrinks, when a larger font
// (the desktop's, a font DPI setting) needs more room for its texts.
namespace FittedSize {

void keep(QWidget *window, QSize designSize);

} // namespace FittedSize
