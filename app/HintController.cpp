// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HintController.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

namespace {

// Labels, strips and frames are pieces of a page in their own right: without
// a hint of their own they show none, rather than their frame's. The parts of
// a control (a group's radio buttons, a drop-down's text field) show the
// control's hint.
bool showsOnlyItsOwnHint(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QFrame *>(widget) ||
           widget->metaObject() == &QWidget::staticMetaObject;
}

// A text field too narrow for what was typed in it, such as a long device path.
bool isCutShort(const QLineEdit *field)
{
    constexpr int textMargins = 2 * 2; // the field's own margin on either side
    return field && field->fontMetrics().horizontalAdvance(field->text()) >
                        field->contentsRect().width() - textMargins;
}

} // namespace

HintController::HintController(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintController::~HintController()
{
    qApp->removeEventFilter(this);
}

void HintController::setHintsShown(bool shown)
{
    m_shown = shown;
    if (!shown)
        QToolTip::hideText();
}

bool HintController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    if (!m_shown) {
        // Not a hint: the whole text of a field that cannot show all of it.
        auto *field = qobject_cast<QLineEdit *>(widget);
        if (isCutShort(field))
            QToolTip::showText(help->globalPos(), field->text(), field, QRect(), m_hideDelay);
        return true;
    }
    if (widget->toolTip().isEmpty()) {
        if (showsOnlyItsOwnHint(widget))
            return true;
        return false; // a part of a control: its control answers
    }
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), m_hideDelay);
    return true;
}
