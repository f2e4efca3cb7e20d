// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/BenchSequencer.h"

// This back end fails every time, so the benchmark can only run here with --port.
std::unique_ptr<Sequencer> startInProcessSequencer(QString *error)
{
    *error = QStringLiteral("no simulated sequencer on this system; "
                            "name a port with one behind it (--port)");
    return nullptr;
}
