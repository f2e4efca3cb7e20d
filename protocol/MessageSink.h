// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a message for the user goes: a message box in the program,
// a recorder in tests.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString &text) = 0;
};
