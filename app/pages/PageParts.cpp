// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PageParts.h"

#include "colours/Colours.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetFactory.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace PageParts {

// Makes the label through WidgetFactory, then centres it, frames it sunken and gives it the tag
// text and background colours.
QLabel *tag(const QString &name, const QString &text, QWidget *parent)
{
    // A minimum width in pixels, so a short tag text does not shrink the tag.
    constexpr int TagWidth = 58;
    QLabel *tag = WidgetFactory::label(name, text, parent);
    tag->setAlignment(Qt::AlignCenter);
    tag->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    WidgetFactory::keepSunkenEdgesVisible(tag);
    WidgetFactory::setTextOn(tag, Colours::TagText, Colours::TagBackground);
    tag->setMinimumWidth(TagWidth);
    return tag;
}

// The caller's margins apply inside the frame. frame is an out-parameter, set before the column is
// returned.
QVBoxLayout *framedColumn(QWidget *page, const QString &frameName, QFrame *&frame,
                          const QMargins &margins)
{
    frame = WidgetFactory::frame(frameName, page, QFrame::NoFrame);
    auto *outer = new QVBoxLayout(page);
    // No outer margin, so the frame covers the whole page and its hint shows anywhere on the page.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(margins);
    return column;
}

QVBoxLayout *panelColumn(QWidget *page, const QString &panelName, QFrame *&panel)
{
    auto *outer = new QVBoxLayout(page);
    // Unlike framedColumn, a 6-pixel margin leaves a band of page background around the panel.
    outer->setContentsMargins(6, 6, 6, 6);
    panel = WidgetFactory::frame(panelName, page, QFrame::Panel);
    WidgetFactory::keepSunkenEdgesVisible(panel);
    outer->addWidget(panel);
    // The inner column keeps the layout's default margins, and the page owns it through the panel.
    return new QVBoxLayout(panel);
}

QWidget *arrowStrip(const QString &name, QWidget *parent, int height)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(name);
    // Only the height is fixed; the width follows whatever layout the strip is put in.
    strip->setFixedHeight(height);
    return strip;
}

void setHint(const QString &hint, const QList<QWidget *> &widgets)
{
    // Each widget gets the same text as its tooltip; a RadioGroup takes the description through
    // its own group setter.
    for (QWidget *w : widgets) {
        w->setToolTip(hint);
        // Read by a screen reader whether or not the hints are switched on.
        if (auto *group = qobject_cast<RadioGroup *>(w))
            group->setAccessibleGroupDescription(hint);
        else
            w->setAccessibleDescription(hint);
    }
}

} // namespace PageParts
