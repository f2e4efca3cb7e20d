// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SequencerSettings.h"

#include "protocol/HexText.h"
#include "protocol/ImageLayout.h"

namespace {

using namespace ImageLayout;
using Output = SequencerSettings::Output;

// RX delays sit in reverse order: transition 5 is at FirstRxDelayByte and transition 1 is four
// bytes later (5 - 1 = 4).
constexpr int rxDelayByte(int transition)
{
    return FirstRxDelayByte + SequencerSettings::TransitionCount - transition;
}

// Byte 12 names the first OFF output: OUT-3 0x02 ... OUT-6 0x10.
constexpr int tailMarker(int firstOff)
{
    // 0 means there is no OFF tail; otherwise OUT-3 gives 1 << 1 = 0x02 and OUT-6 gives 1 << 4 =
    // 0x10, which firstOffFromMarker reads back.
    return firstOff == 0 ? NoTailMarker : 1 << (firstOff - 2);
}

// The first set bit of 1..4 decides the tail, as the window reads it.
int firstOffFromMarker(int marker)
{
    // Bit 0 and bits above 4 are ignored and the lowest of bits 1..4 wins: 0x0C has bits 2 and 3
    // set, so OUT-4 is the first OFF output.
    for (int bit = 1; bit <= 4; ++bit) {
        if (marker & (1 << bit))
            return bit + 2;
    }
    return 0;
}

bool isListPosition(int index)
{
    return index >= 0 && index < SequencerSettings::ListLength;
}

int bitsOf(const std::array<bool, SequencerSettings::OutputCount> &flags)
{
    // Flag i becomes bit i, so OUT-1 and OUT-3 checked give 0x05.
    int mask = 0;
    for (int i = 0; i < SequencerSettings::OutputCount; ++i)
        mask |= flags[i] ? 1 << i : 0;
    return mask;
}

} // namespace

SequencerSettings SequencerSettings::defaults()
{
    SequencerSettings settings;
    settings.outputs.fill(Output::NormallyOpen);
    // Position 8 of DelayMilliseconds is 100 ms, and timeout index 5 is timeoutSeconds(5) = 180 s.
    settings.txDelay.fill(8);
    settings.rxDelay.fill(8);
    settings.feedback.fill(false);
    settings.timeoutIndex = 5;
    return settings;
}

int SequencerSettings::firstOffOutput() const
{
    // The scan starts at OUT-3, so an OFF on OUT-1 or OUT-2 names no tail here; problem() reports
    // it instead.
    for (int number = FirstOutputThatCanBeOff; number <= OutputCount; ++number) {
        if (output(number) == Output::Off)
            return number;
    }
    return 0;
}

QString SequencerSettings::problem() const
{
    for (int number = 1; number < FirstOutputThatCanBeOff; ++number) {
        if (output(number) == Output::Off)
            return QStringLiteral("OUT-%1 cannot be OFF").arg(number);
    }
    const int firstOff = firstOffOutput();
    // With no tail (firstOff 0) this loop does nothing; with OUT-4 OFF and OUT-5 normally open it
    // reports OUT-4 and OUT-5.
    for (int number = firstOff + 1; firstOff != 0 && number <= OutputCount; ++number) {
        if (output(number) != Output::Off)
            return QStringLiteral("OUT-%1 is OFF, so OUT-%2 must be OFF too")
                .arg(firstOff)
                .arg(number);
    }
    for (int t = 1; t <= TransitionCount; ++t) {
        if (!isListPosition(txDelay[t - 1]) || !isListPosition(rxDelay[t - 1]))
            return QStringLiteral("a delay of OUT-%1/OUT-%2 is not one of the 20 delays")
                .arg(t)
                .arg(t + 1);
    }
    if (!isListPosition(timeoutIndex))
        return QStringLiteral("the timeout is not one of the 20 timeouts");
    return {};
}

QString SequencerSettings::encode() const
{
    // Indexed by byte number 1..ByteCount with element 0 unused, so the layout's byte numbers are
    // used as they stand.
    std::array<int, ByteCount + 1> bytes{};
    for (int number = 1; number <= OutputCount; ++number) {
        if (output(number) == Output::NormallyClosed)
            bytes[ClosedMaskByte] |= 1 << (number - 1);
    }
    for (int t = 1; t <= TransitionCount; ++t) {
        bytes[FirstTxDelayByte + t - 1] = txDelay[t - 1];
        bytes[rxDelayByte(t)] = rxDelay[t - 1];
    }
    // The marker names the lowest OFF output from OUT-3 on even when outputs after it are on;
    // decode would turn those OFF, which is why only settings without a problem come back
    // unchanged.
    bytes[TailByte] = tailMarker(firstOffOutput());
    bytes[PttByte] = ptt == PttLogic::CurrentKeyed ? 1 : 0;
    bytes[FeedbackByte] = bitsOf(feedback);
    bytes[ToneByte] = (switchingTones ? SwitchingTonesFlag : 0) |
                      (timeoutTone ? TimeoutToneFlag : 0) |
                      (feedbackAlarmTone ? FeedbackAlarmToneFlag : 0);
    // No value is range-checked here, so an out-of-list position is written as it is and gather's
    // result still encodes the panel's image.
    bytes[TimeoutByte] = timeoutIndex;

    QString text;
    text.reserve(ImageTextLength);
    for (int byte = 1; byte <= ByteCount; ++byte)
        text += QStringLiteral("%1").arg(bytes[byte] & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

std::optional<SequencerSettings> SequencerSettings::decode(QStringView imageText,
                                                           QString *whatIsWrong)
{
    const auto refuse = [whatIsWrong](const QString &why) {
        if (whatIsWrong)
            *whatIsWrong = why;
        return std::nullopt;
    };
    // The length is checked first, so every mid() below reads two characters.
    if (imageText.size() != ImageTextLength)
        return refuse(QStringLiteral("the image text has %1 characters, not %2")
                          .arg(imageText.size())
                          .arg(ImageTextLength));
    std::array<int, ByteCount + 1> bytes{};
    for (int byte = 1; byte <= ByteCount; ++byte) {
        bytes[byte] = HexText::byteValue(imageText.mid(2 * (byte - 1), 2));
        if (bytes[byte] < 0)
            return refuse(
                QStringLiteral("byte %1 of the image text is not two hex digits").arg(byte));
    }
    const auto listPosition = [&bytes](int byte) {
        return isListPosition(bytes[byte]) ? bytes[byte] : -1;
    };
    // The loop runs up to rxDelayByte(1), the RX byte of transition 1, so every delay byte is
    // checked before any is taken.
    for (int byte = FirstTxDelayByte; byte <= rxDelayByte(1); ++byte) {
        if (listPosition(byte) < 0)
            return refuse(
                QStringLiteral("byte %1 of the image text is not one of the 20 delays").arg(byte));
    }
    if (listPosition(TimeoutByte) < 0)
        return refuse(QStringLiteral("byte %1 of the image text is not one of the 20 timeouts")
                          .arg(TimeoutByte));

    SequencerSettings settings;
    const int firstOff = firstOffFromMarker(bytes[TailByte]);
    for (int number = 1; number <= OutputCount; ++number) {
        const bool closed = bytes[ClosedMaskByte] & (1 << (number - 1));
        // The tail wins over the N.C. bit: marker 0x04 gives firstOff 4, so OUT-4..OUT-6 are OFF
        // whatever ClosedMaskByte says.
        const bool off = firstOff != 0 && number >= firstOff;
        settings.outputs[number - 1] = off      ? Output::Off
                                       : closed ? Output::NormallyClosed
                                                : Output::NormallyOpen;
        settings.feedback[number - 1] = bytes[FeedbackByte] & (1 << (number - 1));
    }
    for (int t = 1; t <= TransitionCount; ++t) {
        settings.txDelay[t - 1] = bytes[FirstTxDelayByte + t - 1];
        settings.rxDelay[t - 1] = bytes[rxDelayByte(t)];
    }
    // Only the bits read here count; the other bits of these bytes are dropped, so re-encoding can
    // give a different text.
    settings.ptt = bytes[PttByte] & 1 ? PttLogic::CurrentKeyed : PttLogic::NoCurrentKeyed;
    settings.switchingTones = bytes[ToneByte] & SwitchingTonesFlag;
    settings.timeoutTone = bytes[ToneByte] & TimeoutToneFlag;
    settings.feedbackAlarmTone = bytes[ToneByte] & FeedbackAlarmToneFlag;
    settings.timeoutIndex = bytes[TimeoutByte];
    return settings;
}

std::optional<SequencerSettings>
SequencerSettings::decodeAnswer(QStringView imageText, std::optional<int> *unusedTimeoutByte,
                                QString *whatIsWrong)
{
    // It is emptied first, so it stays empty on every path that does not reach the end.
    if (unusedTimeoutByte)
        unusedTimeoutByte->reset();
    const auto byteOf = [imageText](int byte) {
        return HexText::byteValue(imageText.mid(2 * (byte - 1), 2));
    };
    // Text of the wrong length goes to decode, so the refusal and its reason are decode's own.
    if (imageText.size() != ImageTextLength)
        return decode(imageText, whatIsWrong);
    const int tones = byteOf(ToneByte);
    const int timeout = byteOf(TimeoutByte);
    // The exception applies only when the tone byte is hex with the timeout tone off and the
    // timeout byte is hex but outside the list; anything else is decode's to judge.
    if (tones < 0 || (tones & TimeoutToneFlag) || timeout < 0 || isListPosition(timeout))
        return decode(imageText, whatIsWrong);
    // This keeps every digit before the timeout byte, the last byte, and appends the defaults'
    // last two digits; a timeout byte of FF thus decodes with timeoutIndex 5 and reports 255.
    const QString withDefaultTimeout =
        imageText.left(2 * (TimeoutByte - 1)).toString() + defaults().encode().right(2);
    std::optional<SequencerSettings> settings = decode(withDefaultTimeout, whatIsWrong);
    if (settings && unusedTimeoutByte)
        *unusedTimeoutByte = timeout;
    return settings;
}

bool operator==(const SequencerSettings &a, const SequencerSettings &b)
{
    return a.outputs == b.outputs && a.txDelay == b.txDelay && a.rxDelay == b.rxDelay &&
           a.feedback == b.feedback && a.ptt == b.ptt && a.switchingTones == b.switchingTones &&
           a.timeoutTone == b.timeoutTone && a.feedbackAlarmTone == b.feedbackAlarmTone &&
           a.timeoutIndex == b.timeoutIndex;
}
