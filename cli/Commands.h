// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

#include <memory>
#include <vector>

// Every trseq-cli command, in the order --help lists them; each is made in
// its own file.
namespace Commands {

using List = std::vector<std::unique_ptr<Command>>;

List all(Console &console);

std::unique_ptr<Command> ports(Console &console);
std::unique_ptr<Command> report(Console &console);
std::unique_ptr<Command> read(Console &console);
std::unique_ptr<Command> write(Console &console);
std::unique_ptr<Command> show(Console &console);
std::unique_ptr<Command> diff(Console &console);
std::unique_ptr<Command> check(Console &console);
std::unique_ptr<Command> chart(Console &console);
std::unique_ptr<Command> sheet(Console &console);
std::unique_ptr<Command> history(Console &console);
std::unique_ptr<Command> historyShow(Console &console);

} // namespace Commands
