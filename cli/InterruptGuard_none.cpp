// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptGuard.h"

// Without POSIX signals there is nothing to guard: Ctrl+C ends a console
// program at once, and the system closes its port with it.
struct InterruptGuard::Signals
{
};

InterruptGuard::InterruptGuard(Handler handler) : m_handler(std::move(handler)) {}

InterruptGuard::~InterruptGuard() = default;

void InterruptGuard::handleNoted() {}
