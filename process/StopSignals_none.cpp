// SPDX-License-Identifier: GPL-3.0-or-later
// No stop signals to catch: nothing is ever noted.
#include "process/StopSignals.h"

struct StopSignals::Catcher
{
};

StopSignals::StopSignals(Caught, QObject *parent) : QObject(parent) {}

StopSignals::~StopSignals() = default;

int StopSignals::takeNoted()
{
    return 0;
}

void StopSignals::emitNoted() {}
