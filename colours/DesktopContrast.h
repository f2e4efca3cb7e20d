// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPalette;

// Whether the desktop asks for high contrast, as far as this Qt and the
// system can tell: the system's own switch where it has one (Windows'
// high-contrast mode), or a desktop palette of high contrast.
namespace DesktopContrast {

bool asksForHighContrast(const QPalette &desktop);

// A palette of high contrast: every text in it, the disabled and the
// highlighted ones included, stands at least 7 : 1 from its background,
// which the usual light and dark palettes do not (their disabled texts and
// selections are dimmer).
bool isHighContrast(const QPalette &palette);

// The system's own switch; false where there is none (one back end a
// system, chosen by the build).
bool systemAsksForHighContrast();

} // namespace DesktopContrast
