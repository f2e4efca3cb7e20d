// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// No system header clashes with the serial adapter's names here (on
// Windows one does: see windows/SerialSystemHeaders.h).
