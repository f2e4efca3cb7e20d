// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PopupWindow.h"

class QPushButton;

// Tells the user that a transfer succeeded.
class TSuccess_Popup : public PopupWindow
{
    Q_OBJECT

public:
    TSuccess_Popup();

    QPushButton *Button1 = nullptr;

    // Shown by a transfer that has ended; the main window is disabled.
    void showResult();

signals:
    // "Close Window" or the close box, after the window has hidden itself.
    void dismissed();
    // "Close Window", after dismissed(): the progress bar starts empty again.
    void progressToBeEmptied();

public slots:
    void Button1Click();
    void Success_Popup_Close();

protected:
    void closeBoxClicked() override { Success_Popup_Close(); }
};

extern TSuccess_Popup *Success_Popup;
