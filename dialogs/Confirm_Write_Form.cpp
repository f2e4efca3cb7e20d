// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Confirm_Write_Form.h"

#include "colours/Colours.h"

#include <QPushButton>
#include <QVBoxLayout>

// Null until something assigns it; nothing in this file does.
TConfirm_Write *Confirm_Write = nullptr;

TConfirm_Write::TConfirm_Write()
    : PopupWindow(QStringLiteral("Confirm_Write"), QStringLiteral("Confirm_Write"), QSize(334, 125))
{
    addLine(QStringLiteral("Label1"),
            QStringLiteral("You are about to Overwrite the TR Sequencer settings."));
    lines()->addSpacing(6);
    addLine(QStringLiteral("Label2"), QStringLiteral("Continue?"), Colours::Black);
    Save_YES_but = addButton(QStringLiteral("Save_YES_but"), QStringLiteral("YES"));
    Save_NO_But = addButton(QStringLiteral("Save_NO_But"), QStringLiteral("NO"));
    addButtonRow({Save_YES_but, Save_NO_But});
    connect(Save_YES_but, &QPushButton::clicked, this, &TConfirm_Write::Save_YES_butClick);
    connect(Save_NO_But, &QPushButton::clicked, this, &TConfirm_Write::Save_NO_ButClick);
}

void TConfirm_Write::showConfirmation()
{
    // "NO" becomes the default and takes focus, so Enter does not overwrite the sequencer.
    showWithFocus(Save_NO_But);
}

void TConfirm_Write::Save_YES_butClick()
{
    // The window stays shown here. Hiding it is left to whoever handles writeConfirmed.
    emit writeConfirmed();
}

void TConfirm_Write::Save_NO_ButClick()
{
    // The window is hidden before the signal, so handlers of dismissed already see it closed.
    hide();
    emit dismissed();
}

void TConfirm_Write::Confirm_Write_Close()
{
    // Reached from the close box and Escape by way of closeBoxClicked.
    hide();
    emit dismissed();
}
