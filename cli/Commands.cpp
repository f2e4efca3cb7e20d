// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

namespace Commands {

List all(Console &console)
{
    List commands;
    // Each maker is called once, in this order, which is the order --help lists; all share one
    // console.
    for (auto make :
         {ports, report, read, write, show, diff, check, chart, sheet, history, historyShow})
        commands.push_back(make(console));
    return commands;
}

} // namespace Commands
