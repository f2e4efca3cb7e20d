// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

// What a screen reader is told about a control, beside what the window
// shows: its name, its description and, where Qt's own would mislead, its
// role. Nothing here changes a visible text.
namespace Accessibility {

// A bare frame is reported as a "frame", which screen readers take for a
// window that is not active and skip with everything inside it; a plain
// top-level widget is reported as a filler rather than a window.
void setRole(QWidget *widget, QAccessible::Role role);

void setName(QWidget *widget, const QString &name, const QString &description = QString());

// Names a drop-down list that has no visible label of its own. On Linux a
// screen reader takes a list's name for its value and its label from the
// label that points to it, and finds no value in Qt's lists once they have
// a label; so the list gets an unseen label that carries its name and its
// value ("TX delay OUT-1 to OUT-2, 100 ms").
void nameList(QComboBox *list, const QString &name);

// A text that a caption beside it explains ("Transfer Result: " "None"):
// its name carries both, and follows the text (see Announce::textChanged).
void setCaptionedText(QLabel *label, const QString &caption);
QString captionedName(const QLabel *label);

} // namespace Accessibility
