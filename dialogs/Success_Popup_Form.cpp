// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Success_Popup_Form.h"

#include "colours/Colours.h"

#include <QPushButton>
#include <QVBoxLayout>

TSuccess_Popup *Success_Popup = nullptr;

TSuccess_Popup::TSuccess_Popup()
    : PopupWindow(QStringLiteral("Success_Popup"), QStringLiteral("Success!"), QSize(274, 118))
{
    // The teal heading comes first, then a small gap before the message line.
    addLine(QStringLiteral("Label1"), QStringLiteral("Success !"), Colours::Teal, 10);
    lines()->addSpacing(4);
    addLine(QStringLiteral("Label2"), QStringLiteral("The operation completed successfully."));
    Button1 = addButton(QStringLiteral("Button1"), QStringLiteral("Close Window"));
    // A row with the single Close Window button.
    addButtonRow({Button1});
    connect(Button1, &QPushButton::clicked, this, &TSuccess_Popup::Button1Click);
}

void TSuccess_Popup::showResult()
{
    // Button1 gets the focus as the window shows.
    showWithFocus(Button1);
}

void TSuccess_Popup::Button1Click()
{
    // The window hides first. Then dismissed is emitted, and then progressToBeEmptied, the order
    // the header describes.
    hide();
    emit dismissed();
    emit progressToBeEmptied();
}

void TSuccess_Popup::Success_Popup_Close()
{
    // The close box emits only dismissed, so the progress bar is left as it is.
    hide();
    emit dismissed();
}
