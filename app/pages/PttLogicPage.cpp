// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/PttLogicPage.h"

#include "app/AccessibleTexts.h"
#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetFactory.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// Builds a heading and a single radio group for the PTT choice, named RadioGroup followed by
// ControlNumbers::PttGroup.
PttLogicPage::PttLogicPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        PageParts::framedColumn(this, QStringLiteral("PttFrame"), frame, {8, 10, 8, 8});
    QLabel *heading = WidgetFactory::heading(QStringLiteral("LabelPtt"), UiTexts::PttHeading, frame,
                                             Colours::Blue);
    column->addWidget(heading);
    column->addSpacing(8);
    m_choice = new RadioGroup(QStringLiteral("RadioGroup%1").arg(ControlNumbers::PttGroup),
                              UiTexts::SelectCaption, UiTexts::PttItems, frame);
    // The accessible name comes from AccessibleTexts rather than from the group's on-screen
    // caption.
    m_choice->setAccessibleGroupName(AccessibleTexts::PttChoice);
    // Wider inner margins and spacing than the group's defaults, to spread the choices over the
    // page.
    m_choice->layout()->setContentsMargins(8, 6, 8, 6);
    m_choice->layout()->setSpacing(6);
    column->addWidget(m_choice);
    column->addStretch();
    PageParts::setHint(UiTexts::PttPageHint, {frame, heading});
    // The group gets its own, more specific hint, while the frame and heading carry the page hint.
    PageParts::setHint(UiTexts::PttChoiceHint, {m_choice});
}
