// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/OutputFeedbackPage.h"

#include "app/AccessibleTexts.h"
#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "widgets/WidgetFactory.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Outputs 1 and 2 carry no feedback hint on their tags.
constexpr int FirstTagWithHint = 3;
} // namespace

// Builds a heading over a row of cells, one per output, each an output tag with an Enable check
// box centred under it.
OutputFeedbackPage::OutputFeedbackPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        PageParts::framedColumn(this, QStringLiteral("FeedbackFrame"), frame, {8, 10, 8, 8});
    QLabel *heading = WidgetFactory::heading(QStringLiteral("LabelFeedback"),
                                             UiTexts::FeedbackHeading, frame, Colours::Blue);
    column->addWidget(heading);
    column->addSpacing(16);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QList<QWidget *> hinted{frame, heading};
    // Each box is stored in m_boxes[k] and named CheckBox followed by k, so slot 0 stays null.
    for (int k = 1; k <= ControlNumbers::OutputCount; ++k) {
        auto *cell = new QVBoxLayout;
        QLabel *tag =
            PageParts::tag(QStringLiteral("LabelFb%1").arg(k), UiTexts::feedbackTag(k), frame);
        auto *box = new QCheckBox(UiTexts::FeedbackBox, frame);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setAccessibleName(AccessibleTexts::feedbackBox(k));
        m_boxes[k] = box;
        cell->addWidget(tag);
        cell->addWidget(box, 0, Qt::AlignHCenter);
        row->addLayout(cell);
        hinted << box;
        // Tags 1 and 2 get neither a tooltip nor a description, while tags 3 onward do; every box
        // gets the hint.
        if (k >= FirstTagWithHint)
            hinted << tag;
    }
    column->addLayout(row);
    column->addStretch();
    // The frame and the heading are in the list as well, so the hint covers the page's empty area.
    PageParts::setHint(UiTexts::FeedbackHint, hinted);
}
