// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"

#include <QList>
#include <QString>

// The order and the times in which the sequencer switches its outputs when
// the PTT is keyed (TX, OUT-1 towards OUT-6) or released (RX, back again):
// the outputs that are not OFF, one after another with their delays. The
// console's text chart, the timing chart window and the station sheet all
// show this one model.
struct SwitchingSequence
{
    enum class Direction { Transmit, Receive };

    // How long the sequencer waits for an output with feedback to switch
    // before it sounds the alarm; it treats the next output only after that.
    static constexpr int FeedbackWaitLimit = 200;
    // Columns of the time line in the text chart.
    static constexpr int TextWidth = 40;

    struct Step
    {
        int output;    // 1..6
        int delay;     // milliseconds since the previous output switched; 0 first
        int at;        // milliseconds since the PTT changed
        bool feedback; // the sequencer checks that this output really switched
    };

    Direction direction = Direction::Transmit;
    QList<Step> steps;     // in switching order; never empty
    QList<int> offOutputs; // the OFF tail, ascending: outputs that never switch

    static SwitchingSequence transmit(const SequencerSettings &settings);
    static SwitchingSequence receive(const SequencerSettings &settings);

    // Milliseconds from the PTT change to the last output switching.
    int total() const { return steps.last().at; }
    // "TX sequence (PTT keyed)" or "RX sequence (PTT released)".
    QString title() const;
    // The title with the total: "TX sequence (PTT keyed): 120 ms in all".
    QString heading() const;
    // The outputs with feedback, in switching order.
    QList<int> feedbackOutputs() const;

    // The heading, then one line per output: its delay and switching time,
    // and its time line of "_" and "#" unless that is omitted.
    enum class TimeLine { Drawn, Omitted };
    QString textChart(TimeLine timeLine = TimeLine::Drawn) const;

    // Both sequences as text with the legend, as the console shows them.
    static QString textCharts(const SequencerSettings &settings);
    // For a reader who cannot see the drawn chart: both sequences as text
    // without the time lines, with what the text charts leave out (outputs
    // OFF, feedback marks).
    static QString description(const SequencerSettings &settings);
};
