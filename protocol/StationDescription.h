// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"

#include <QString>

#include <array>
#include <optional>

// What the station around the sequencer is: its name and, for each output,
// what it drives and how long that takes to switch. It belongs to the
// station, not to the sequencer, and is never sent to it; it lives in
// settings files and in the kept transfers beside the settings.
struct StationDescription
{
    // Switching times are whole milliseconds, as a relay's data sheet gives
    // them, bounce included.
    static constexpr int LongestSwitchingTime = 1000;
    // A callsign or a few words; what an output drives, in a few words.
    static constexpr int StationNameLength = 60;
    static constexpr int DrivesLength = 40;

    struct Output
    {
        QString drives;             // "Coax relay"; empty when not said
        std::optional<int> operate; // ms to switch when keyed (TX)
        std::optional<int> release; // ms to switch back when released (RX)

        friend bool operator==(const Output &a, const Output &b)
        {
            return a.drives == b.drives && a.operate == b.operate && a.release == b.release;
        }
    };

    QString station;
    std::array<Output, SequencerSettings::OutputCount> outputs{}; // [0] is OUT-1

    const Output &output(int number) const { return outputs[number - 1]; }
    Output &output(int number) { return outputs[number - 1]; }

    // Nothing is said: a file without a description.
    bool isEmpty() const { return *this == StationDescription(); }

    // "OUT-2 Coax relay", or "OUT-2" when nothing is said of what it drives;
    // the outside text escaped.
    QString outputName(int number) const;

    // Empty when a name or a "drives" text can stand in a settings file:
    // not longer than its limit, no control character and no "#" (which
    // would start a comment); otherwise what is wrong.
    static QString whyNotText(const QString &text, int maxLength);

    friend bool operator==(const StationDescription &a, const StationDescription &b)
    {
        return a.station == b.station && a.outputs == b.outputs;
    }
    friend bool operator!=(const StationDescription &a, const StationDescription &b)
    {
        return !(a == b);
    }
};
