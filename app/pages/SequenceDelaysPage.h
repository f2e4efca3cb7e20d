// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ArrowPage.h"

#include <array>

class QComboBox;
class QPushButton;

// "Sequence Delays": the ten delay lists around the row of output tags, TX
// above and RX below, each between the two outputs whose transition it times.
class SequenceDelaysPage : public ArrowPage
{
    Q_OBJECT

public:
    explicit SequenceDelaysPage(QWidget *parent = nullptr);

    // Numbered as the window numbers its lists (ComboBox1..10).
    QComboBox *delayList(int number) const { return m_lists[number]; }
    // Opens the timing chart window.
    QPushButton *timingChartButton() const { return m_timingChart; }

private:
    std::array<QComboBox *, 11> m_lists{}; // 1..10
    QPushButton *m_timingChart = nullptr;
};
