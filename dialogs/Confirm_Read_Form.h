// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PopupWindow.h"

class QPushButton;

// Asks before a read transfer; "NO" is the default answer.
class TConfirm_Read : public PopupWindow
{
    Q_OBJECT

public:
    TConfirm_Read();

    QPushButton *Read_YES_but = nullptr;
    QPushButton *Read_NO_but = nullptr;

    // Shown by the main window's transfer button, which has disabled it.
    void showConfirmation();

signals:
    // "YES": the read transfer is to run; it hides this window itself.
    void readConfirmed();
    // "NO" or the close box, after the window has hidden itself.
    void dismissed();

public slots:
    void Read_YES_butClick();
    void Read_NO_butClick();
    void Confirm_Read_Close();

protected:
    void closeBoxClicked() override { Confirm_Read_Close(); }
};

extern TConfirm_Read *Confirm_Read;
