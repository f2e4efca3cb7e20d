// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes a QGuiApplication created after this need no display: drawing to
// files works on a console or over ssh. Which platform that takes is the
// build's choice (one file for each system).
namespace HeadlessGui {
void choosePlatform();
} // namespace HeadlessGui
