// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"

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

// OUT-1 to OUT-3 on, OUT-2 switching 20 ms after OUT-1 in TX, no feedback
// on OUT-1: with stationWithRelay, the relay on OUT-1 decides whether the
// step switches hot.
inline const QString DescribedImage = QStringLiteral("050001020304131211100F0400200413");

// A coax relay on OUT-1 that needs relayOperate ms, the amplifier on OUT-2.
inline StationDescription stationWithRelay(int relayOperate)
{
    StationDescription station;
    station.station = QStringLiteral("K1ABC 2 m EME");
    station.output(1) = {QStringLiteral("Coax relay"), relayOperate, 15};
    station.output(2).drives = QStringLiteral("Amplifier");
    return station;
}

} // namespace SampleSettings
