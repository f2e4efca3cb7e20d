// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ports/OpenFailure.h"
#include "transfer/ports/OpenFailurePrompt.h"

#include <QList>

#include <functional>

// Answers the open-failure prompt from a script; "Abort" once it runs out.
class ScriptedPrompt : public OpenFailurePrompt
{
public:
    Answer ask(const OpenFailure &failure) override
    {
        asked.append(failure);
        if (onAsk)
            onAsk();
        return answers.isEmpty() ? Answer::Abort : answers.takeFirst();
    }

    QList<Answer> answers;
    QList<OpenFailure> asked;
    std::function<void()> onAsk;
};
