// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PageSwitchKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace {

void addKey(QTabWidget *pages, const QKeySequence &key, int step)
{
    // The shortcut is a child of the tab widget and dies with it. WindowShortcut makes it fire
    // wherever the focus is in that window.
    auto *shortcut = new QShortcut(key, pages);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, pages, [pages, step] {
        const int count = pages->count();
        // An empty tab widget is skipped, which also avoids a modulo by zero.
        if (count > 0)
            pages->setCurrentIndex((pages->currentIndex() + step + count) % count);
    });
}

} // namespace

void addPageSwitchKeys(QTabWidget *pages)
{
    addKey(pages, QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    addKey(pages, QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    addKey(pages, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addKey(pages, QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}
