// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ScreenPlacement {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void placeBeside(QWidget *window, const QWidget *anchor)
{
    constexpr int Gap = 8;
    const QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect beside = anchor->frameGeometry();
    // A window not shown yet has no frame: take the anchor's for it.
    QSize size = window->frameGeometry().size();
    if (!window->isVisible())
        size += anchor->frameGeometry().size() - anchor->size();
    int x = beside.right() + 1 + Gap;
    if (x + size.width() > available.right() + 1) {
        const int left = beside.left() - Gap - size.width();
        x = left >= available.left() ? left : available.right() + 1 - size.width();
    }
    const int y = qBound(available.top(), beside.top(),
                         qMax(available.top(), available.bottom() + 1 - size.height()));
    window->move(qMax(available.left(), x), y);
}

} // namespace ScreenPlacement
