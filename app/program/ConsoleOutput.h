// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// What the program prints for --help, --version or a bad argument. A Windows
// program made for the desktop starts without a console, so there the text
// goes to the console it was started from (a redirect to a file or a pipe is
// kept), or into a message box when it was not started from one.
namespace ConsoleOutput {

void print(const QString &text);
void printError(const QString &text);

} // namespace ConsoleOutput
