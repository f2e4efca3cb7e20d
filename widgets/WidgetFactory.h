// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The few kinds of control every window of the program is built from, each
// named (its objectName) as the rest of the program knows it.
namespace WidgetFactory {

// Plain text, bold unless said otherwise, in the given colour if any, as it
// shows on the light colours of keepDesignColours.
QLabel *label(const QString &name, const QString &text, QWidget *parent,
              const QColor &colour = QColor(), bool bold = true);
QLabel *heading(const QString &name, const QString &text, QWidget *parent, const QColor &colour);
void setPointSize(QLabel *label, int pointSize);

// A button whose caption has the given colour, if any, as it shows on the
// light colours of keepDesignColours.
QPushButton *button(const QString &name, const QString &text, QWidget *parent,
                    const QColor &colour = QColor());

// A label filled with its own background, its text as it shows on it.
void setTextOn(QLabel *label, const QColor &text, const QColor &background);

QComboBox *pickList(const QString &name, const QStringList &items, QWidget *parent);

QFrame *frame(const QString &name, QWidget *parent, QFrame::Shape shape = QFrame::Box);

// The light colours the fixed text colours (headings, output choices,
// status) were chosen against, kept under a dark or high-contrast desktop.
void keepDesignColours(QWidget *widget);

// A sunken edge is drawn dark above and left, light below and right; on a
// light page the light edges vanish, so both are taken from the page colour.
void keepSunkenEdgesVisible(QFrame *frame);

} // namespace WidgetFactory
