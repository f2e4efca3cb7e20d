// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PopupWindow.h"

class QPushButton;

// Tells the user that a transfer failed.
class TError_Popup : public PopupWindow
{
    Q_OBJECT

public:
    TError_Popup();

    QPushButton *Button1 = nullptr;

    // Shown by a transfer that has ended; the main window is disabled.
    void showResult();

signals:
    // "Close Window" or the close box, after the window has hidden itself.
    void dismissed();

public slots:
    void Button1Click();
    void Error_Popup_Close();

protected:
    void closeBoxClicked() override { Error_Popup_Close(); }
};

extern TError_Popup *Error_Popup;
