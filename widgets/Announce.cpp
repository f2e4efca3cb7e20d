// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Announce.h"

#include "widgets/Accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>

namespace Announce {

void textChanged(QLabel *label)
{
    // setAccessibleName reports the change itself when the name differs.
    const QString name = Accessibility::captionedName(label);
    // An unchanged name gets a NameChanged event sent by hand instead, so that text set again to
    // the same value is still read out.
    if (label->accessibleName() != name) {
        label->setAccessibleName(name);
        return;
    }
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void progressChanged(QProgressBar *bar)
{
    // The event carries the bar's value as it is now.
    QAccessibleValueChangeEvent event(bar, bar->value());
    QAccessible::updateAccessibility(&event);
}

void windowOpened(QWidget *window)
{
    // An Alert event on the window itself is what the screen reader is given.
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace Announce
