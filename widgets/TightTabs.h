// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabBar;

// Tabs padded by their captions' own spaces rather than by the style, so
// that many tabs fit a narrow window. The caption is drawn here, centred in
// its tab, because a style made of several layers (a desktop theme's style
// over Fusion, say) would lay it out with its own wider padding and cut it.
void useTightTabs(QTabBar *tabs);
