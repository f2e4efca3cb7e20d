// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/MessageSink.h"

#include <QStringList>

// Keeps every message instead of showing it.
class RecordingSink : public MessageSink
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    QStringList messages;
};
