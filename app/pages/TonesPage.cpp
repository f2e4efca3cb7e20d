// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/TonesPage.h"

#include "app/AccessibleTexts.h"
#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "widgets/Accessibility.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetFactory.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Section
{
    QFrame *frame = nullptr;
    QLabel *heading = nullptr;
    RadioGroup *group = nullptr;
    QVBoxLayout *column = nullptr;
};

// Builds one section as a frame holding a blue heading above a radio group named "RadioGroup"
// followed by groupNumber, so 3 gives "RadioGroup3". It adds the frame to row with stretch factor
// 1, so every section built this way gets an equal share of the row's width. The parts come back
// so the caller can add more to the column and hand the widgets to hints.
Section addSection(QWidget *page, QHBoxLayout *row, const QString &frameName,
                   const QString &headingName, const QString &heading, int groupNumber,
                   const QStringList &items, const QString &accessibleName)
{
    Section s;
    s.frame = WidgetFactory::frame(frameName, page);
    s.column = new QVBoxLayout(s.frame);
    s.column->setContentsMargins(6, 6, 6, 6);
    s.heading = WidgetFactory::heading(headingName, heading, s.frame, Colours::Blue);
    s.column->addWidget(s.heading);
    // The heading, the group and the column are created on s.frame, so they go wherever the frame
    // goes.
    s.group = new RadioGroup(QStringLiteral("RadioGroup%1").arg(groupNumber),
                             UiTexts::SelectCaption, items, s.frame);
    // Every section's group is captioned "Select": its heading tells them apart.
    s.group->setAccessibleGroupName(accessibleName);
    s.column->addWidget(s.group);
    row->addWidget(s.frame, 1);
    return s;
}

} // namespace

TonesPage::TonesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet5"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);

    // The sections appear left to right in the order of these calls: switching, alarm, timeout.
    const Section switching = addSection(
        this, row, QStringLiteral("FrameSwitchingTones"), QStringLiteral("LabelSwitchingTones"),
        UiTexts::SwitchingTonesHeading, ControlNumbers::SwitchingTonesGroup,
        UiTexts::SwitchingTonesItems, AccessibleTexts::SwitchingTones);
    const Section alarm =
        addSection(this, row, QStringLiteral("FrameAlarmTone"), QStringLiteral("LabelAlarmTone"),
                   UiTexts::AlarmToneHeading, ControlNumbers::AlarmToneGroup, UiTexts::ToneItems,
                   AccessibleTexts::AlarmTone);
    const Section timeout = addSection(
        this, row, QStringLiteral("FrameTimeoutTone"), QStringLiteral("LabelTimeoutTone"),
        UiTexts::TimeoutToneHeading, ControlNumbers::TimeoutToneGroup, UiTexts::ToneItems,
        AccessibleTexts::TimeoutTone);
    m_switching = switching.group;
    m_alarm = alarm.group;
    m_timeout = timeout.group;

    // The delay label and its list sit side by side in the timeout frame, below the timeout group
    // because they are added after it. The stretch factor 1 lets the list take whatever width the
    // label leaves.
    QLabel *timeoutLabel = WidgetFactory::label(
        QStringLiteral("LabelTimeoutDelay"), UiTexts::TimeoutDelayLabel, timeout.frame, {}, false);
    m_timeoutList =
        WidgetFactory::pickList(QStringLiteral("ComboBox%1").arg(ControlNumbers::TimeoutList),
                                UiTexts::TimeoutItems, timeout.frame);
    Accessibility::nameList(m_timeoutList, AccessibleTexts::TimeoutList);
    auto *timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(timeoutLabel);
    timeoutRow->addWidget(m_timeoutList, 1);
    timeout.column->addLayout(timeoutRow);
    // The stretch must come after the timeout row. Otherwise the row would be pushed to the bottom
    // of its frame instead of staying under its group.
    for (const Section &s : {switching, alarm, timeout})
        s.column->addStretch();

    // Each hint goes on every widget in its list. The alarm section's heading carries the
    // switching-tone hint, and the alarm hint reaches only the alarm group and frame.
    PageParts::setHint(UiTexts::SwitchingToneHint,
                       {m_switching, switching.heading, switching.frame, alarm.heading});
    PageParts::setHint(UiTexts::AlarmToneHint, {m_alarm, alarm.frame});
    PageParts::setHint(UiTexts::TimeoutToneHint,
                       {m_timeout, m_timeoutList, timeoutLabel, timeout.heading, timeout.frame});
}
