// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "protocol/SwitchingSequence.h"
#include "render/Drawing.h"

// The timing chart: the TX sequence above the RX sequence, each output on a
// time line that starts when the PTT changes, with its delay and switching
// time, the total in each title, OFF outputs drawn as off and the outputs
// with feedback marked.
namespace SequenceChart {

inline constexpr qreal Width = 640;

inline const QString Title = QStringLiteral("Timing chart");

// The description names the rows and gives the switching times: each drawn
// as a hatched band after its output's edge, each step's margin, hot switch
// or feedback alarm written under it. An empty one draws the bare sequences.
Drawing draw(const SequencerSettings &settings, const StationDescription &description = {},
             qreal width = Width);
Drawing drawSequence(const SwitchingSequence &sequence, const StationDescription &description = {},
                     qreal width = Width);

// What the chart shows, in words, for a screen reader and the SVG file.
QString accessibleDescription(const SequencerSettings &settings,
                              const StationDescription &description = {});

} // namespace SequenceChart
