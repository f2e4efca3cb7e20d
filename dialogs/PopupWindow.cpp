// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PopupWindow.h"

#include "widgets/Announce.h"
#include "widgets/FittedSize.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// There is no parent, the title bar has only a close box, and the size is fixed. m_lines is built
// on this window, so it becomes the window's layout.
PopupWindow::PopupWindow(const QString &objectName, const QString &caption, QSize clientSize)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint),
      m_lines(new QVBoxLayout(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    WidgetFactory::keepDesignColours(this);
    // The client size is handed to FittedSize::keep.
    FittedSize::keep(this, clientSize);
    // The window is shown with show() rather than exec(), so other windows keep taking input.
    setModal(false);
    m_lines->setContentsMargins(12, 10, 12, 10);
    m_lines->setSpacing(2);
}

void PopupWindow::showWithFocus(QPushButton *button)
{
    // The window is centred only on its first showing. Later showings leave it wherever it was
    // moved.
    if (!m_placed) {
        ScreenPlacement::centreOnScreen(this);
        m_placed = true;
    }
    // The default button is set before showing, and focus is given after activation. Otherwise
    // another widget could keep the focus.
    button->setDefault(true);
    show();
    raise();
    activateWindow();
    button->setFocus(Qt::OtherFocusReason);
    Announce::windowOpened(this);
}

QLabel *PopupWindow::addLine(const QString &name, const QString &text, const QColor &colour,
                             int pointSize, int indent)
{
    // An invalid QColor is passed on to WidgetFactory::label unchanged.
    QLabel *label = WidgetFactory::label(name, text, this, colour);
    WidgetFactory::setPointSize(label, pointSize);
    label->setIndent(indent);
    // Wider stand-in fonts must not clip a line: let it wrap instead.
    label->setWordWrap(true);
    m_lines->addWidget(label);
    // Read out with the window's title when it opens.
    const QString read = accessibleDescription();
    setAccessibleDescription(read.isEmpty() ? text : read + QLatin1Char(' ') + text);
    return label;
}

QPushButton *PopupWindow::addButton(const QString &name, const QString &text)
{
    QPushButton *button = WidgetFactory::button(name, text, this);
    // Auto-default lets whichever button has focus answer Enter.
    button->setAutoDefault(true);
    button->setMinimumWidth(80);
    return button;
}

void PopupWindow::addButtonRow(const QList<QPushButton *> &buttons)
{
    // The stretch above the row pushes the buttons to the window's bottom edge.
    m_lines->addStretch();
    auto *row = new QHBoxLayout;
    // Stretches before, between and after the buttons spread them evenly: n buttons get n + 1
    // stretches.
    row->addStretch();
    for (QPushButton *button : buttons) {
        row->addWidget(button);
        row->addStretch();
    }
    m_lines->addLayout(row);
}
