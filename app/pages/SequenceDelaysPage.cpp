// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SequenceDelaysPage.h"

#include "app/AccessibleTexts.h"
#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "protocol/SettingsPanel.h"
#include "widgets/Accessibility.h"
#include "widgets/WidgetFactory.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Lays out a five-row grid: the TX lists, the transmit strip, the output tags, the receive strip
// and the RX lists. The RX heading and the timing chart button go below the grid.
SequenceDelaysPage::SequenceDelaysPage(QWidget *parent) : ArrowPage(parent)
{
    // Each output's tag spans two grid columns; a transition's lists span
    // the two columns between its outputs' tags.
    constexpr int TxRow = 0, TxStripRow = 1, TagRow = 2, RxStripRow = 3, RxRow = 4;
    // Twelve columns for six outputs, two per output tag.
    constexpr int Columns = 2 * ControlNumbers::OutputCount;
    constexpr int StripHeight = 16;
    setObjectName(QStringLiteral("TabSheet2"));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        PageParts::framedColumn(this, QStringLiteral("DelayFrame"), frame, {6, 4, 6, 4});
    column->setSpacing(2);
    QLabel *txHeading = WidgetFactory::heading(QStringLiteral("LabelTxDelays"),
                                               UiTexts::TxDelaysHeading, frame, Colours::Red);
    QLabel *rxHeading = WidgetFactory::heading(QStringLiteral("LabelRxDelays"),
                                               UiTexts::RxDelaysHeading, frame, Colours::Navy);
    column->addWidget(txHeading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    QList<QWidget *> tags;
    QList<QWidget *> hinted{frame, txHeading, rxHeading};
    for (int k = 1; k <= ControlNumbers::OutputCount; ++k) {
        QLabel *tag =
            PageParts::tag(QStringLiteral("LabelOut%1").arg(k), UiTexts::outputTag(k), frame);
        // Output k's tag spans columns 2(k-1) and 2k-1; for example, output 3 takes columns 4 and
        // 5.
        grid->addWidget(tag, TagRow, 2 * (k - 1), 1, 2, Qt::AlignHCenter);
        tags << tag;
    }
    // t = 1..5 is the transition from output t to output t+1. Each transition gets a TX list and
    // an RX list, numbered by SettingsPanel, so m_lists indices match the ComboBox names.
    for (int t = 1; t < ControlNumbers::OutputCount; ++t) {
        const int txList = SettingsPanel::txDelayList(t);
        const int rxList = SettingsPanel::rxDelayList(t);
        QComboBox *tx = WidgetFactory::pickList(QStringLiteral("ComboBox%1").arg(txList),
                                                UiTexts::DelayItems, frame);
        QComboBox *rx = WidgetFactory::pickList(QStringLiteral("ComboBox%1").arg(rxList),
                                                UiTexts::DelayItems, frame);
        Accessibility::nameList(tx, AccessibleTexts::txDelay(t));
        Accessibility::nameList(rx, AccessibleTexts::rxDelay(t));
        m_lists[txList] = tx;
        m_lists[rxList] = rx;
        // Transition t spans columns 2t-1 and 2t. For t = 2 that is columns 3 and 4: the right
        // half of output 2's tag and the left half of output 3's.
        grid->addWidget(tx, TxRow, 2 * t - 1, 1, 2);
        grid->addWidget(rx, RxRow, 2 * t - 1, 1, 2);
        hinted << tx << rx;
    }
    QWidget *transmitStrip =
        PageParts::arrowStrip(QStringLiteral("DelayTxArrows"), frame, StripHeight);
    QWidget *receiveStrip =
        PageParts::arrowStrip(QStringLiteral("DelayRxArrows"), frame, StripHeight);
    // Both strips span all twelve columns, under and over the whole row of tags.
    grid->addWidget(transmitStrip, TxStripRow, 0, 1, Columns);
    grid->addWidget(receiveStrip, RxStripRow, 0, 1, Columns);
    // Equal stretch on every column keeps the lists centred between their tags as the window
    // widens.
    for (int c = 0; c < Columns; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    column->addWidget(rxHeading);
    // In the free band under the RX row.
    m_timingChart = WidgetFactory::button(QStringLiteral("TimingChartButton"),
                                          UiTexts::TimingChartButton, frame);
    // Focusing the button does not make it the one that Enter presses.
    m_timingChart->setAutoDefault(false);
    m_timingChart->setAccessibleName(QStringLiteral("Timing chart"));
    hinted << m_timingChart;
    column->addSpacing(4);
    column->addWidget(m_timingChart, 0, Qt::AlignHCenter);
    column->addStretch();
    // Here the tags, not the lists, are the stops the arrows are drawn between.
    setArrows(tags, transmitStrip, receiveStrip, false);
    // The tags get the hint too, as do the frame and both headings, so the whole page shows it.
    PageParts::setHint(UiTexts::DelayHint, hinted + tags);
}
