// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows headers make SetPort a macro for a printer call (SetPortW).
// Read them before the adapter is declared and drop the macro, so its
// SetPort keeps its name wherever the adapter's header is included, before
// the Windows headers or after them.
#include <qt_windows.h>
#undef SetPort
