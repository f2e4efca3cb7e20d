// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/StationDescription.h"
#include "protocol/SwitchingSequence.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the sequences give each output the time it needs: in TX the
// operate time of an output must pass before the next output switches, in
// RX the release time of the output that switched. A step whose delay is
// shorter is a hot switch: the next output switches while the one before is
// still moving (a relay still bouncing under power). With output feedback
// on, the sequencer waits for the output instead, so nothing switches hot,
// but it only waits so long before it sounds the alarm. OFF outputs never
// switch and take no part.
struct SwitchingCheck
{
    struct Step
    {
        SwitchingSequence::Direction direction;
        int output;                       // the output that switched
        int next;                         // the output that switches after it
        int delay;                        // ms between the two
        std::optional<int> switchingTime; // output's operate (TX) or release (RX) time
        bool feedback;                    // the sequencer waits for output to switch

        // The delay less the switching time; none when no time is given.
        std::optional<int> margin() const;
        bool hot() const;
        // Feedback on, and a switching time longer than the sequencer waits.
        bool alarms() const;
    };

    StationDescription description;
    QList<Step> steps; // TX in switching order, then RX

    static SwitchingCheck of(const SequencerSettings &settings,
                             const StationDescription &description);
    // One sequence's steps alone, as its chart shows them.
    static SwitchingCheck of(const SwitchingSequence &sequence,
                             const StationDescription &description);
    // An output's operate time in TX, its release time in RX; none when
    // the description gives none.
    static std::optional<int> switchingTimeOf(const StationDescription &description,
                                              SwitchingSequence::Direction direction, int output);

    bool hasHotSwitch() const;
    // One line each: "OUT-2 Coax relay needs 25 ms; OUT-3 Amplifier
    // switches 20 ms after it: 5 ms short", with "TX: " or "RX: " before.
    QStringList hotSwitches() const;
    // Every step with its margin, the hot switches and the feedback alarms,
    // as the console shows them.
    QString text() const;

private:
    QString stepLine(const Step &step) const;
    QString hotSwitchLine(const Step &step) const;
};
