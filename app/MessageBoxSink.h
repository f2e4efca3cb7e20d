// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/MessageSink.h"

// Shows each message in a plain message box with an OK button.
class MessageBoxSink : public MessageSink
{
public:
    explicit MessageBoxSink(const QString &caption) : m_caption(caption) {}
    void showMessage(const QString &text) override;

private:
    QString m_caption;
};
