#pragma once

#include "SequencerSettings.h"

#include <QString>

// The TX and RX sequences as text: the outputs that are not OFF, switching
// one after another with their delays, on a time line each way.
namespace TimingChart {

inline constexpr int Width = 40;

struct Step
{
    int output; // 1..6
    int delay;  // milliseconds since the previous output switched
    int at;     // milliseconds since the PTT changed
};

// The outputs in switching order when the PTT is keyed (TX) or released (RX).
QList<Step> txSteps(const SequencerSettings &settings);
QList<Step> rxSteps(const SequencerSettings &settings);

QString render(const SequencerSettings &settings);

} // namespace TimingChart
