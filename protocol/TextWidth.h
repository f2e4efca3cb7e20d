// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The widest line of the texts written for a terminal or an editor (--help,
// a settings file's comment lines): they fit 80 columns with room to spare.
inline constexpr int TerminalLineWidth = 78;
