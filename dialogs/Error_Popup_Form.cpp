// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Error_Popup_Form.h"

#include "colours/Colours.h"

#include <QPushButton>
#include <QVBoxLayout>

// Null until something assigns it; nothing in this file does.
TError_Popup *Error_Popup = nullptr;

TError_Popup::TError_Popup()
    : PopupWindow(QStringLiteral("Error_Popup"), QStringLiteral("Error!"), QSize(273, 187))
{
    // The heading is red at 10 point. The lines below use the default 8 point.
    addLine(QStringLiteral("Label1"), QStringLiteral("Communication Error Reported!"), Colours::Red,
            10);
    lines()->addSpacing(4);
    addLine(QStringLiteral("Label2"),
            QStringLiteral("The operation did not complete successfully."));
    addLine(QStringLiteral("Label3"), QStringLiteral("Check the following:"));
    // The three things to check are indented 24 pixels to read as a list. An invalid QColor is
    // passed here, and only the indent is wanted.
    addLine(QStringLiteral("Label4"), QStringLiteral("TR Sequencer Power"), QColor(), 8, 24);
    addLine(QStringLiteral("Label5"), QStringLiteral("RS-232 Connections"), QColor(), 8, 24);
    addLine(QStringLiteral("Label6"), QStringLiteral("COM Port Selection"), QColor(), 8, 24);
    Button1 = addButton(QStringLiteral("Button1"), QStringLiteral("Close Window"));
    addButtonRow({Button1});
    connect(Button1, &QPushButton::clicked, this, &TError_Popup::Button1Click);
}

void TError_Popup::showResult()
{
    // The only button takes focus, so Enter or Space closes the window.
    showWithFocus(Button1);
}

void TError_Popup::Button1Click()
{
    // The window is hidden before dismissed is emitted, so handlers see it closed.
    hide();
    emit dismissed();
}

void TError_Popup::Error_Popup_Close()
{
    // Reached from the close box and Escape by way of closeBoxClicked; it behaves the same as the
    // button.
    hide();
    emit dismissed();
}
