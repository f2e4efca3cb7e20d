// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include <unistd.h>

// fileno gives the stream's descriptor, and isatty is nonzero only for a terminal.
bool Terminal::isTerminal(std::FILE *stream)
{
    return isatty(fileno(stream)) != 0;
}
