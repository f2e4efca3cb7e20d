// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Confirm_Read_Form.h"

#include "colours/Colours.h"

#include <QPushButton>
#include <QVBoxLayout>

// Null until something assigns it; nothing in this file does.
TConfirm_Read *Confirm_Read = nullptr;

TConfirm_Read::TConfirm_Read()
    : PopupWindow(QStringLiteral("Confirm_Read"), QStringLiteral("Confirm_Read"), QSize(337, 124))
{
    addLine(QStringLiteral("Label1"),
            QStringLiteral("You are about to Overwrite this Program's current"));
    addLine(QStringLiteral("Label2"), QStringLiteral("settings with the TR Sequencer settings."));
    lines()->addSpacing(6);
    // "Continue?" stands apart from the two warning lines by the spacing above it and is drawn in
    // black.
    addLine(QStringLiteral("Label3"), QStringLiteral("Continue?"), Colours::Black);
    Read_YES_but = addButton(QStringLiteral("Read_YES_but"), QStringLiteral("YES"));
    Read_NO_but = addButton(QStringLiteral("Read_NO_but"), QStringLiteral("NO"));
    addButtonRow({Read_YES_but, Read_NO_but});
    connect(Read_YES_but, &QPushButton::clicked, this, &TConfirm_Read::Read_YES_butClick);
    connect(Read_NO_but, &QPushButton::clicked, this, &TConfirm_Read::Read_NO_butClick);
}

void TConfirm_Read::showConfirmation()
{
    // "NO" becomes the default and takes focus, so pressing Enter answers no.
    showWithFocus(Read_NO_but);
}

void TConfirm_Read::Read_YES_butClick()
{
    // The window stays shown here. Hiding it is left to whoever handles readConfirmed.
    emit readConfirmed();
}

void TConfirm_Read::Read_NO_butClick()
{
    // The window is hidden before the signal, so handlers of dismissed already see it closed.
    hide();
    emit dismissed();
}

void TConfirm_Read::Confirm_Read_Close()
{
    // Reached from the close box and Escape by way of closeBoxClicked.
    hide();
    emit dismissed();
}
