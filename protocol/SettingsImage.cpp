#include "SettingsImage.h"

#include "HexText.h"
#include "HexToBits.h"
#include "Rgb.h"
#include "SettingsPanel.h"

#include <QtGlobal>

namespace SettingsImage {

namespace {

using Tone = SettingsPanel::Tone;

constexpr int FirstDelayByte = 2;
constexpr int TailByte = 12;
constexpr int PttByte = 13;
constexpr int FeedbackByte = 14;
constexpr int ToneByte = 15;
constexpr int TimeoutByte = 16;

constexpr int NoTailMarker = 0x20;

// First-OFF marker of outputs 3..6 in byte 12; the lowest output wins.
constexpr int tailMarker(int output)
{
    return 1 << (output - 2);
}

QString field(const QString &imageText, int byte)
{
    return imageText.mid(2 * (byte - 1), 2);
}

// Bit b of a field: the character at position 8 - b of its binary digits,
// converted afresh for every test as the sequencer tool always has.
QChar bitOf(const QString &imageText, int byte, int bit, MessageSink &sink)
{
    const QString bits = HexToBits(field(imageText, byte), sink);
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

QString twoHexDigits(int byte)
{
    return QStringLiteral("%1").arg(qBound(0, byte, 0xFF), 2, 16, QLatin1Char('0')).toUpper();
}

int firstItemFlag(int choice, int flag)
{
    return choice == 0 ? flag : 0;
}

void applyOutputChoices(const QString &imageText, SettingsPanel &panel, MessageSink &sink)
{
    for (int output = 1; output <= 6; ++output) {
        const bool closed = bitSet(imageText, 1, output - 1, sink);
        panel.selectOutputChoice(output, closed ? SettingsPanel::NormallyClosed
                                                : SettingsPanel::NormallyOpen);
    }
}

// Leaves the outputs exactly as a click on the first tail output's "OFF"
// would: that output stays enabled so the user can bring it back.
void applyOffTail(const QString &imageText, SettingsPanel &panel, MessageSink &sink)
{
    int firstOff = 0;
    for (int bit = 1; bit <= 4 && firstOff == 0; ++bit) {
        if (bitSet(imageText, TailByte, bit, sink))
            firstOff = bit + 2;
    }
    if (firstOff == 0)
        return;
    for (int output = firstOff; output <= 6; ++output)
        panel.selectOutputChoice(output, SettingsPanel::Off);
    for (int output = firstOff; output <= 6; ++output)
        panel.colourOutputChoice(output, Colours::Grey);
    for (int output = firstOff + 1; output <= 6; ++output)
        panel.enableOutputChoice(output, false);
}

// The delay list that image byte 2 + i carries: bytes 2..6 are the TX delays
// of transitions 1..5, bytes 7..11 the RX delays of transitions 5..1.
constexpr int DelayByteCount = 10;
constexpr int delayListOfByte(int i)
{
    constexpr int transitions = DelayByteCount / 2;
    return i < transitions ? SettingsPanel::txDelayList(i + 1)
                           : SettingsPanel::rxDelayList(DelayByteCount - i);
}

void applyDelayLists(const QString &imageText, SettingsPanel &panel)
{
    for (int i = 0; i < DelayByteCount; ++i) {
        const int position = listPosition(imageText, FirstDelayByte + i);
        if (position >= 0)
            panel.selectDelayPosition(delayListOfByte(i), position);
    }
}

int firstOrSecond(bool first)
{
    return first ? 0 : 1;
}

} // namespace

QString gather(const SettingsPanel &panel)
{
    int bytes[ByteCount + 1] = {};
    bytes[1] = 0;
    bytes[TailByte] = NoTailMarker;
    for (int output = 6; output >= 3; --output) {
        const int choice = panel.outputChoice(output);
        if (choice == SettingsPanel::NormallyClosed)
            bytes[1] += 1 << (output - 1);
        else if (choice == SettingsPanel::Off)
            bytes[TailByte] = tailMarker(output);
    }
    for (int output = 2; output >= 1; --output) {
        if (panel.outputChoice(output) == SettingsPanel::NormallyClosed)
            bytes[1] += 1 << (output - 1);
    }
    for (int i = 0; i < DelayByteCount; ++i)
        bytes[FirstDelayByte + i] = panel.delayPosition(delayListOfByte(i));
    for (int output = 1; output <= 6; ++output) {
        if (panel.feedbackChecked(output))
            bytes[FeedbackByte] += 1 << (output - 1);
    }
    bytes[PttByte] = panel.pttChoice() == 0 ? 1 : 0;
    bytes[ToneByte] = firstItemFlag(panel.toneChoice(Tone::Switching), 0x01) +
                      firstItemFlag(panel.toneChoice(Tone::Timeout), 0x02) +
                      firstItemFlag(panel.toneChoice(Tone::FeedbackAlarm), 0x04);
    bytes[TimeoutByte] = panel.timeoutPosition();

    QString text;
    text.reserve(TextLength);
    for (int byte = 1; byte <= ByteCount; ++byte)
        text += twoHexDigits(bytes[byte]);
    return text;
}

void apply(const QString &imageText, SettingsPanel &panel, MessageSink &sink,
           const std::function<void()> &betweenTailAndDelays)
{
    applyOutputChoices(imageText, panel, sink);
    applyOffTail(imageText, panel, sink);
    if (betweenTailAndDelays)
        betweenTailAndDelays();
    applyDelayLists(imageText, panel);

    for (int output = 1; output <= 6; ++output)
        panel.setFeedbackChecked(output, bitSet(imageText, FeedbackByte, output - 1, sink));

    panel.selectPttChoice(firstOrSecond(bitSet(imageText, PttByte, 0, sink)));
    panel.selectToneChoice(Tone::Switching, firstOrSecond(bitSet(imageText, ToneByte, 0, sink)));

    if (bitSet(imageText, ToneByte, 1, sink)) {
        panel.selectToneChoice(Tone::Timeout, 0);
        panel.enableTimeoutList(true);
        const int position = listPosition(imageText, TimeoutByte);
        if (position >= 0)
            panel.selectTimeoutPosition(position);
    } else {
        panel.selectToneChoice(Tone::Timeout, 1);
        panel.enableTimeoutList(false);
    }

    panel.selectToneChoice(Tone::FeedbackAlarm,
                           firstOrSecond(bitSet(imageText, ToneByte, 2, sink)));
}

} // namespace SettingsImage
