// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

// trseq-cli's exit statuses, made from ExitStatuses.def.
namespace ExitCode {

#define TRSEQ_EXIT_STATUS(name, status, meaning) inline constexpr int name = status;
#include "ExitStatuses.def"
#undef TRSEQ_EXIT_STATUS

struct Meaning
{
    int status;
    const char *text;
};

// Every status with what it means, in the order of the list.
inline constexpr Meaning Meanings[] = {
#define TRSEQ_EXIT_STATUS(name, status, meaning) {status, meaning},
#include "ExitStatuses.def"
#undef TRSEQ_EXIT_STATUS
};

// Ended by SIGINT (130) or SIGTERM (143), as a shell reports it.
inline constexpr int interruptedBy(int signal)
{
    return 128 + signal;
}
static_assert(interruptedBy(SIGINT) == InterruptedBySigint &&
                  interruptedBy(SIGTERM) == InterruptedBySigterm,
              "ExitStatuses.def lists the statuses interruptedBy gives");

} // namespace ExitCode
