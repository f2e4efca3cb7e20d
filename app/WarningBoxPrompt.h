// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ports/OpenFailurePrompt.h"

// The "Warning" box with "Abort" and "Retry" for a port that will not open.
// Closing the box answers "Abort".
class WarningBoxPrompt : public OpenFailurePrompt
{
public:
    Answer ask(const OpenFailure &failure) override;
};
