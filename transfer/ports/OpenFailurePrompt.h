// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct OpenFailure;

// Asks the user what to do about a port that will not open.
class OpenFailurePrompt
{
public:
    enum class Answer { Abort, Retry };
    virtual ~OpenFailurePrompt() = default;
    virtual Answer ask(const OpenFailure &failure) = 0;
};
