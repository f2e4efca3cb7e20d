// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include <io.h>

// _isatty is nonzero for any character device, the console included.
bool Terminal::isTerminal(std::FILE *stream)
{
    return _isatty(_fileno(stream)) != 0;
}
