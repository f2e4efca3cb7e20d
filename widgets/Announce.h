// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QProgressBar;
class QWidget;

// Tells a screen reader that something it cannot see change has changed:
// called right after the change, one line where the change is made.
namespace Announce {

// After setText() on a text named with Accessibility::setCaptionedText.
void textChanged(QLabel *label);
// After the bar's value has changed.
void progressChanged(QProgressBar *bar);
// After a small window has been shown: its texts are read out.
void windowOpened(QWidget *window);

} // namespace Announce
