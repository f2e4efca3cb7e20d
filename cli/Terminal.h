// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

// Whether a stream reaches a person at a terminal, as the system tells it
// (one back end a system); a file or a pipe does not.
namespace Terminal {

bool isTerminal(std::FILE *stream);

} // namespace Terminal
