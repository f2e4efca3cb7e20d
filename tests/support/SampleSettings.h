// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"

#include <QRandomGenerator>
#include <QString>

// Settings with every field away from its default, and random images the
// sequencer could hold.
namespace SampleSettings {

inline SequencerSettings sample()
{
    using Output = SequencerSettings::Output;
    SequencerSettings s = SequencerSettings::defaults();
    s.outputs = {Output::NormallyClosed,
                 Output::NormallyOpen,
                 Output::NormallyClosed,
                 Output::Off,
                 Output::Off,
                 Output::Off};
    s.txDelay = {0, 1, 2, 3, 4};
    s.rxDelay = {15, 16, 17, 18, 19};
    s.feedback = {true, false, false, false, false, true};
    s.ptt = SequencerSettings::PttLogic::NoCurrentKeyed;
    s.switchingTones = false;
    s.timeoutTone = true;
    s.feedbackAlarmTone = false;
    s.timeoutIndex = 19;
    return s;
}

// List bytes hold list positions; every other byte is arbitrary, in either case.
inline QString randomSoundImage(QRandomGenerator &random)
{
    QString text;
    for (int byte = 1; byte <= 16; ++byte) {
        const bool listByte = (byte >= 2 && byte <= 11) || byte == 16;
        const int value = int(random.bounded(listByte ? 20 : 256));
        text += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return random.bounded(2) ? text.toUpper() : text;
}

} // namespace SampleSettings
