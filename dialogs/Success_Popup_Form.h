#pragma once

#include "PopupWindow.h"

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

    void Button1Click();
    void Success_Popup_Close();

protected:
    void closeBoxClicked() override { Success_Popup_Close(); }
};

extern TSuccess_Popup *Success_Popup;
