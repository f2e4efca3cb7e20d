// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabWidget;

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, wrapping round, from wherever the focus
// is in the window.
void addPageSwitchKeys(QTabWidget *pages);
