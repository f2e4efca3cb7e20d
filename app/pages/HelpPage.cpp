// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/HelpPage.h"

#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "widgets/Accessibility.h"
#include "widgets/WidgetFactory.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds three help lines in a sunken panel. The second line shares a row with a short separator
// rule and the hints check box.
HelpPage::HelpPage(QWidget *parent) : QWidget(parent)
{
    // The separator rule's fixed width in pixels, whatever the row's width.
    constexpr int RuleWidth = 60;
    setObjectName(QStringLiteral("TabSheet7"));
    QFrame *panel = nullptr;
    QVBoxLayout *column = PageParts::panelColumn(this, QStringLiteral("PanelHelp"), panel);
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelHelpHeading"),
                                             UiTexts::HelpHeading, panel, Colours::Blue));
    column->addWidget(
        WidgetFactory::label(QStringLiteral("LabelHelp1"), UiTexts::HelpLine1, panel, {}, false));
    auto *enableRow = new QHBoxLayout;
    enableRow->addWidget(
        WidgetFactory::label(QStringLiteral("LabelHelp2"), UiTexts::HelpLine2, panel, {}, false));
    auto *rule = new QFrame(panel);
    rule->setObjectName(QStringLiteral("BevelHelp"));
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setFixedWidth(RuleWidth);
    // Marked as a separator so that assistive tools do not present the bare frame as content.
    Accessibility::setRole(rule, QAccessible::Separator);
    enableRow->addWidget(rule);
    m_hintsBox = new QCheckBox(UiTexts::HintsBox, panel);
    // The box is named by its control number, so its name is CheckBox followed by
    // ControlNumbers::HintsBox.
    m_hintsBox->setObjectName(QStringLiteral("CheckBox%1").arg(ControlNumbers::HintsBox));
    enableRow->addWidget(m_hintsBox);
    // Keeps the label, rule and box packed to the left rather than spread across the row.
    enableRow->addStretch();
    column->addLayout(enableRow);
    column->addWidget(
        WidgetFactory::label(QStringLiteral("LabelHelp3"), UiTexts::HelpLine3, panel, {}, false));
    column->addStretch();
}
