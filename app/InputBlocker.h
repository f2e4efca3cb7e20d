// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// While alive, swallows every user input event in the application and every
// close request from the window manager. Events are dropped, not deferred,
// so nothing typed or clicked during a transfer acts after it.
class InputBlocker : public QObject
{
    Q_OBJECT

public:
    InputBlocker();
    ~InputBlocker() override;

    // Runs the events already queued with input swallowed.
    static void discardPendingInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isUserInput(const QEvent *event);
};
