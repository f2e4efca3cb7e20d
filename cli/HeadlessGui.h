// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes a QGuiApplication created after this need no display: drawing to
// files works on a console or over ssh, and standard error keeps to the
// program's own words.
namespace HeadlessGui {
void choosePlatform();

// Which platform that takes is the build's choice (one file for each
// system).
void selectDisplaylessPlatform();
} // namespace HeadlessGui
