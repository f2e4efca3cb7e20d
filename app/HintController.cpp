// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HintController.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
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

// The label Qt shows a hint in, while one is shown.
QLabel *shownHintLabel()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("qtooltip_label"))
            return qobject_cast<QLabel *>(window);
    }
    return nullptr;
}

// Qt shows a plain hint on one line unless it is wider than the whole
// screen: over a thousand pixels of one line. Its label is made to wrap the
// words at a readable width (narrower on a narrow screen), frame included,
// and kept on the screen; the text and how long it shows stay as they are.
void wrapShownHint(const QScreen *screen)
{
    QLabel *label = shownHintLabel();
    if (!label || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = label->frameGeometry().size() - label->size();
    const int width = qMin(HintController::MaxHintWidth, available.width()) - frame.width();
    // The size as set, not as the window system has yet reported it back.
    QSize size = label->size();
    if (size.width() > width) {
        label->setWordWrap(true);
        size = QSize(width, label->heightForWidth(width));
        label->setFixedSize(size);
    }
    size += frame;
    const int x = qBound(available.left(), label->frameGeometry().x(),
                         qMax(available.left(), available.right() + 1 - size.width()));
    const int y = qBound(available.top(), label->frameGeometry().y(),
                         qMax(available.top(), available.bottom() + 1 - size.height()));
    label->move(x, y);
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
    wrapShownHint(widget->screen());
    return true;
}
