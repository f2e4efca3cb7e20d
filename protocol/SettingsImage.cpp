// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsImage.h"

#include "protocol/HexText.h"
#include "protocol/HexToBits.h"
#include "protocol/ImageLayout.h"
#include "protocol/SequencerSettings.h"
#include "protocol/SettingsPanel.h"

#include <QtGlobal>

namespace SettingsImage {

namespace {

using namespace ImageLayout;
using Tone = SettingsPanel::Tone;

QString field(const QString &imageText, int byte)
{
    // Byte n is characters 2n - 2 and 2n - 1; byte 12, for example, is characters 22 and 23.
    return imageText.mid(2 * (byte - 1), 2);
}

// Bit b of a field: the character at position 8 - b of its binary digits,
// converted afresh for every test as the sequencer tool always has.
QChar bitOf(const QString &imageText, int byte, int bit, MessageSink &sink)
{
    const QString bits = HexToBits(field(imageText, byte), sink);
    // Bit 0 is the last of eight digits; a shorter conversion gives a null character, which bitSet
    // reads as clear.
    const int index = 7 - bit;
    return index >= 0 && index < bits.size() ? bits.at(index) : QChar();
}

bool bitSet(const QString &imageText, int byte, int bit, MessageSink &sink)
{
    return bitOf(imageText, byte, bit, sink) == QLatin1Char('1');
}

// A list position from a field; -1 when the field is not a position the
// lists hold, so the list keeps what it shows rather than showing nothing.
int listPosition(const QString &imageText, int byte)
{
    const int value = HexText::byteValue(field(imageText, byte));
    return value >= 0 && value < ListLength ? value : -1;
}

void applyOutputChoices(const QString &imageText, SettingsPanel &panel, MessageSink &sink)
{
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        // Each output gets N.C. or N.O. from the mask alone; applyOffTail runs afterwards and
        // replaces the tail outputs with OFF.
        const bool closed = bitSet(imageText, ClosedMaskByte, output - 1, sink);
        panel.selectOutputChoice(output, closed ? SettingsPanel::NormallyClosed
                                                : SettingsPanel::NormallyOpen);
    }
}

// Bits 1..4 of byte 12 mark OUT-3..OUT-6 as the first OFF output; the
// lowest set bit wins.
constexpr int FirstTailBit = 1;
constexpr int LastTailBit = 4;
constexpr int outputOfTailBit(int bit)
{
    // Tail bit 1 is OUT-3 and tail bit 4 is OUT-6.
    return bit + SequencerSettings::FirstOutputThatCanBeOff - FirstTailBit;
}

void applyOffTail(const QString &imageText, SettingsPanel &panel, MessageSink &sink)
{
    int firstOff = 0;
    // The loop stops at the first set bit, so 0x06 (bits 1 and 2) starts the tail at OUT-3.
    for (int bit = FirstTailBit; bit <= LastTailBit && firstOff == 0; ++bit) {
        if (bitSet(imageText, TailByte, bit, sink))
            firstOff = outputOfTailBit(bit);
    }
    // With no tail nothing is turned OFF and showOffTail is not called; the outputs keep the
    // choices just set.
    if (firstOff == 0)
        return;
    for (int output = firstOff; output <= SequencerSettings::OutputCount; ++output)
        panel.selectOutputChoice(output, SettingsPanel::Off);
    panel.showOffTail(firstOff);
}

// The delay list that image byte 2 + i carries: bytes 2..6 are the TX delays
// of transitions 1..5, bytes 7..11 the RX delays of transitions 5..1.
constexpr int delayListOfByte(int i)
{
    // With ten delay bytes, i = 0..4 give TX lists 2, 4 .. 10 and i = 5..9 give the RX lists of
    // transitions 5..1, that is lists 9, 7 .. 1.
    constexpr int transitions = DelayByteCount / 2;
    return i < transitions ? SettingsPanel::txDelayList(i + 1)
                           : SettingsPanel::rxDelayList(DelayByteCount - i);
}

void applyDelayLists(const QString &imageText, SettingsPanel &panel)
{
    for (int i = 0; i < DelayByteCount; ++i) {
        const int position = listPosition(imageText, FirstTxDelayByte + i);
        // A byte outside the list leaves that list's selection as it was.
        if (position >= 0)
            panel.selectDelayPosition(delayListOfByte(i), position);
    }
}

int firstOrSecond(bool first)
{
    // A set bit picks item 0 and a clear bit item 1.
    return first ? 0 : 1;
}

// A position as the image carries it: one byte, whatever the list shows.
int asImageByte(int position)
{
    // No selection (-1) gathers as 0 and anything above 255 as 255; positions 20..255 pass
    // unchanged for problem() to report.
    return qBound(0, position, 0xFF);
}

SequencerSettings::Output outputOf(int choice)
{
    switch (choice) {
    case SettingsPanel::NormallyClosed:
        return SequencerSettings::Output::NormallyClosed;
    case SettingsPanel::Off:
        return SequencerSettings::Output::Off;
    default:
        return SequencerSettings::Output::NormallyOpen;
    }
}

bool firstItem(int choice)
{
    // Only item 0 counts as the first choice; -1 counts as the second.
    return choice == 0;
}

} // namespace

SequencerSettings gather(const SettingsPanel &panel)
{
    SequencerSettings settings;
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        settings.outputs[output - 1] = outputOf(panel.outputChoice(output));
        settings.feedback[output - 1] = panel.feedbackChecked(output);
    }
    for (int t = 1; t <= SequencerSettings::TransitionCount; ++t) {
        settings.txDelay[t - 1] = asImageByte(panel.delayPosition(SettingsPanel::txDelayList(t)));
        settings.rxDelay[t - 1] = asImageByte(panel.delayPosition(SettingsPanel::rxDelayList(t)));
    }
    settings.ptt = firstItem(panel.pttChoice()) ? SequencerSettings::PttLogic::CurrentKeyed
                                                : SequencerSettings::PttLogic::NoCurrentKeyed;
    settings.switchingTones = firstItem(panel.toneChoice(Tone::Switching));
    settings.timeoutTone = firstItem(panel.toneChoice(Tone::Timeout));
    settings.feedbackAlarmTone = firstItem(panel.toneChoice(Tone::FeedbackAlarm));
    settings.timeoutIndex = asImageByte(panel.timeoutPosition());
    return settings;
}

void apply(const QString &imageText, SettingsPanel &panel, MessageSink &sink,
           const std::function<void()> &betweenTailAndDelays)
{
    // Order matters: outputs come before the tail so that OFF wins, the hook runs after the tail,
    // and the delay lists and other choices follow.
    applyOutputChoices(imageText, panel, sink);
    applyOffTail(imageText, panel, sink);
    if (betweenTailAndDelays)
        betweenTailAndDelays();
    applyDelayLists(imageText, panel);

    for (int output = 1; output <= SequencerSettings::OutputCount; ++output)
        panel.setFeedbackChecked(output, bitSet(imageText, FeedbackByte, output - 1, sink));

    panel.selectPttChoice(firstOrSecond(bitSet(imageText, PttByte, CurrentKeyedBit, sink)));
    panel.selectToneChoice(Tone::Switching,
                           firstOrSecond(bitSet(imageText, ToneByte, SwitchingTonesBit, sink)));

    // The timeout list is set only while the timeout tone is on, and only to a position in the
    // list; with the tone off it keeps its selection.
    if (bitSet(imageText, ToneByte, TimeoutToneBit, sink)) {
        panel.selectToneChoice(Tone::Timeout, 0);
        panel.showTimeoutListInUse(true);
        const int position = listPosition(imageText, TimeoutByte);
        if (position >= 0)
            panel.selectTimeoutPosition(position);
    } else {
        panel.selectToneChoice(Tone::Timeout, 1);
        panel.showTimeoutListInUse(false);
    }

    panel.selectToneChoice(Tone::FeedbackAlarm,
                           firstOrSecond(bitSet(imageText, ToneByte, FeedbackAlarmToneBit, sink)));
}

void applyCopy(const SequencerSettings &copy, SettingsPanel &panel, MessageSink &sink)
{
    // apply may leave the timeout list alone, so the copy's timeout is set afterwards whatever the
    // tone, without a range check.
    apply(copy.encode(), panel, sink);
    panel.selectTimeoutPosition(copy.timeoutIndex);
}

} // namespace SettingsImage
