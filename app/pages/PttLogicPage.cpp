#include "PttLogicPage.h"

#include "AccessibleTexts.h"
#include "ControlNumbers.h"
#include "PageParts.h"
#include "RadioGroup.h"
#include "UiTexts.h"
#include "WidgetFactory.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

PttLogicPage::PttLogicPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        PageParts::framedColumn(this, QStringLiteral("PttFrame"), frame, {8, 10, 8, 8});
    QLabel *heading = WidgetFactory::heading(QStringLiteral("LabelPtt"), UiTexts::PttHeading, frame,
                                             PageParts::Blue);
    column->addWidget(heading);
    column->addSpacing(8);
    m_choice = new RadioGroup(QStringLiteral("RadioGroup%1").arg(ControlNumbers::PttGroup),
                              UiTexts::SelectCaption, UiTexts::PttItems, frame);
    m_choice->setAccessibleGroupName(AccessibleTexts::PttChoice);
    m_choice->layout()->setContentsMargins(8, 6, 8, 6);
    m_choice->layout()->setSpacing(6);
    column->addWidget(m_choice);
    column->addStretch();
    PageParts::setHint(UiTexts::PttPageHint, {frame, heading});
    PageParts::setHint(UiTexts::PttChoiceHint, {m_choice});
}
