// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>

InputBlocker::InputBlocker()
{
    // Without an application object, no filter is installed, and the blocker does nothing.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool InputBlocker::isUserInput(const QEvent *event)
{
    // This covers events from mouse, keyboard, shortcuts, touch, tablet, context menus and the
    // window frame; paint, timer and other events still pass through.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void InputBlocker::discardPendingInput()
{
    // The blocker lives only for this call, so events already queued are dispatched with input
    // swallowed and are lost rather than acted on later.
    InputBlocker blocker;
    QCoreApplication::processEvents();
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event))
        return true;
    // Only spontaneous closes from the window system are refused; a close() called by the code
    // still goes through.
    if (event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
