// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PopupWindow.h"

class QPushButton;

// Asks before a write transfer; "NO" is the default answer.
class TConfirm_Write : public PopupWindow
{
    Q_OBJECT

public:
    TConfirm_Write();

    QPushButton *Save_YES_but = nullptr;
    QPushButton *Save_NO_But = nullptr;

    // Shown by the main window's transfer button, which has disabled it.
    void showConfirmation();

signals:
    // "YES": the write transfer is to run; it hides this window itself.
    void writeConfirmed();
    // "NO" or the close box, after the window has hidden itself.
    void dismissed();

public slots:
    void Save_YES_butClick();
    void Save_NO_ButClick();
    void Confirm_Write_Close();

protected:
    void closeBoxClicked() override { Confirm_Write_Close(); }
};

extern TConfirm_Write *Confirm_Write;
