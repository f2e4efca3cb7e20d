// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace ScreenPlacement {

namespace {

constexpr int Gap = 8;

// The frame moved as little as it takes to lie on the available area.
QRect keptOn(QRect frame, const QRect &available)
{
    frame.moveLeft(qBound(available.left(), frame.left(),
                          qMax(available.left(), available.right() + 1 - frame.width())));
    frame.moveTop(qBound(available.top(), frame.top(),
                         qMax(available.top(), available.bottom() + 1 - frame.height())));
    return frame;
}

// Right, left, below, above the anchor where it stands: the first that fits.
std::optional<QRect> besideWhereItIs(const QRect &anchor, const QSize &size, const QRect &available)
{
    const QRect near = keptOn(QRect(anchor.topLeft(), size), available);
    const QList<QRect> candidates{
        QRect(QPoint(anchor.right() + 1 + Gap, near.top()), size),
        QRect(QPoint(anchor.left() - Gap - size.width(), near.top()), size),
        QRect(QPoint(near.left(), anchor.bottom() + 1 + Gap), size),
        QRect(QPoint(near.left(), anchor.top() - Gap - size.height()), size)};
    for (const QRect &candidate : candidates) {
        if (available.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

int area(const QRect &frame)
{
    return frame.width() * frame.height();
}

} // namespace

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

Arrangement arrangeBeside(const QRect &anchor, const QSize &window, const QRect &available)
{
    const QRect anchorOnScreen = keptOn(anchor, available);
    if (const auto place = besideWhereItIs(anchorOnScreen, window, available))
        return {*place, anchorOnScreen};

    // Both moved: the anchor to the screen's left edge with the window on its
    // right, or to the top edge with the window under it; the window cut to
    // the room left where it must, whichever keeps more of it.
    const QRect leftAnchor(QPoint(available.left(), anchorOnScreen.top()), anchorOnScreen.size());
    const QPoint rightOfIt(leftAnchor.right() + 1 + Gap, leftAnchor.top());
    const QRect across = keptOn(
        QRect(rightOfIt, window.boundedTo(QSize(qMax(0, available.right() + 1 - rightOfIt.x()),
                                                available.height()))),
        available);
    const QRect topAnchor(QPoint(anchorOnScreen.left(), available.top()), anchorOnScreen.size());
    const QPoint underIt(topAnchor.left(), topAnchor.bottom() + 1 + Gap);
    const QRect stacked = keptOn(
        QRect(underIt, window.boundedTo(QSize(available.width(),
                                              qMax(0, available.bottom() + 1 - underIt.y())))),
        available);
    if (area(across) >= area(stacked))
        return {across, leftAnchor};
    return {stacked, topAnchor};
}

void placeBeside(QWidget *window, QWidget *anchor)
{
    const QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window not shown yet has no frame: take the anchor's for it.
    const QSize frameExtra = window->isVisible() ? window->frameGeometry().size() - window->size()
                                                 : anchor->frameGeometry().size() - anchor->size();
    const Arrangement arrangement = arrangeBeside(
        anchor->frameGeometry(), window->size() + frameExtra, screen->availableGeometry());
    if (arrangement.anchor != anchor->frameGeometry())
        anchor->move(arrangement.anchor.topLeft());
    window->resize(arrangement.window.size() - frameExtra);
    window->move(arrangement.window.topLeft());
}

} // namespace ScreenPlacement
