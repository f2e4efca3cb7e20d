// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/OutputConfigPage.h"

#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "protocol/SequencerSettings.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetFactory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds one row of radio groups, one per output, between a transmit arrow strip and a receive
// arrow strip. Each strip has its order heading next to it.
OutputConfigPage::OutputConfigPage(QWidget *parent) : ArrowPage(parent)
{
    constexpr int GroupHeight = 72;
    constexpr int StripHeight = 14;
    setObjectName(QStringLiteral("TabSheet1"));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        PageParts::framedColumn(this, QStringLiteral("OutputFrame"), frame, {6, 4, 6, 4});
    column->setSpacing(2);
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelTxOrder"),
                                             UiTexts::TxOrderHeading, frame, Colours::Red));
    QWidget *transmitStrip =
        PageParts::arrowStrip(QStringLiteral("OutputTxArrows"), frame, StripHeight);
    column->addWidget(transmitStrip);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QList<QWidget *> stops;
    // k runs from 1 to OutputCount, the indices that m_outputs keeps, so slot 0 stays null.
    for (int k = 1; k <= ControlNumbers::OutputCount; ++k) {
        QStringList items = {UiTexts::NormallyOpenItem, UiTexts::NormallyClosedItem};
        // Only outputs from FirstOutputThatCanBeOff onward get the third, OFF, item; earlier
        // outputs offer N.O. and N.C. only.
        if (k >= SequencerSettings::FirstOutputThatCanBeOff)
            items << UiTexts::OffItem;
        auto *group = new RadioGroup(QStringLiteral("RadioGroup%1").arg(k),
                                     UiTexts::outputCaption(k), items, frame);
        group->setColour(Colours::Green);
        // The design height, more when a larger font needs it.
        group->setMinimumHeight(GroupHeight);
        // The fixed vertical policy stops the groups from growing with the window, while the
        // minimum height still lets a larger font make them taller.
        group->setSizePolicy(group->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        m_outputs[k] = group;
        stops << group;
        row->addWidget(group);
    }
    column->addLayout(row);
    QWidget *receiveStrip =
        PageParts::arrowStrip(QStringLiteral("OutputRxArrows"), frame, StripHeight);
    column->addWidget(receiveStrip);
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelRxOrder"),
                                             UiTexts::RxOrderHeading, frame, Colours::Navy));
    column->addStretch();
    // The groups are handed to ArrowPage as the stops, together with both strips. This page passes
    // true as the last argument, while the delays page passes false.
    setArrows(stops, transmitStrip, receiveStrip, true);
    // The frame gets the hint too, so the tooltip also shows over the gaps between the groups.
    PageParts::setHint(UiTexts::OutputHint, stops + QList<QWidget *>{frame});
}
