// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMargins>
#include <QString>

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces that several pages of the main window are built from.
namespace PageParts {

// White bold text on navy in a sunken frame, as the output tags are drawn.
QLabel *tag(const QString &name, const QString &text, QWidget *parent);

// A frameless frame filling the page, so the page's hint has a widget of its
// own; returns the column that holds the page's contents, and the frame.
QVBoxLayout *framedColumn(QWidget *page, const QString &frameName, QFrame *&frame,
                          const QMargins &margins);

// A sunken panel filling the page, with visible edges; returns its column.
QVBoxLayout *panelColumn(QWidget *page, const QString &panelName, QFrame *&panel);

// A strip of the page's background on which a row of arrows is drawn.
QWidget *arrowStrip(const QString &name, QWidget *parent, int height);

// The hint shows as a tooltip and is the widgets' accessible description.
void setHint(const QString &hint, const QList<QWidget *> &widgets);

} // namespace PageParts
