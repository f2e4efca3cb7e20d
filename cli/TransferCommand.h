// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "cli/ConsoleTransfer.h"
#include "storage/SettingsOrigin.h"

#include <functional>

// read and write: a transfer on the port the user named, with its progress,
// its failures in words, SIGINT and SIGTERM, and the history.
class TransferCommand : public Command
{
public:
    // read and write: keep no copy of this transfer.
    static const CommandOption NoHistory;

protected:
    using Command::Command;

    // Runs a read or write on the port the user named.
    int onPort(const QString &port, const std::function<int(ConsoleTransfer &)> &command);
    int reportFailure(const ConsoleTransfer &transfer, ConsoleTransfer::Outcome outcome);
    // A sound read or a confirmed write kept in the history, unless told
    // not to; a failure to keep is said on standard error and changes nothing.
    // description: the station the written file described, kept beside.
    void keep(const Invocation &invocation, const ConsoleTransfer &transfer,
              const SettingsOrigin &origin, const StationDescription &description = {});
    // The station as the newest entry kept for this port describes it (the
    // window's unwritten changes included), or nothing: a read keeps it on,
    // since a sequencer's answer says nothing of the station.
    static StationDescription lastDescriptionOf(const QString &port);

private:
    // On SIGINT or SIGTERM during a transfer: the port closed, one line, exit.
    [[noreturn]] void endInterrupted(ConsoleTransfer &transfer, int signal);
};
