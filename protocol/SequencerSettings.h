// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ImageLayout.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Everything the sequencer keeps in its 16 configuration bytes, as values
// rather than bits, and the 32-digit image text that carries them.
//
// Transitions are numbered 1 to 5: transition t lies between OUT-t and
// OUT-(t+1). The TX delay of transition t times OUT-t -> OUT-(t+1), its RX
// delay OUT-(t+1) -> OUT-t. Delays and the timeout are positions in the two
// lists the sequencer and this program share.
struct SequencerSettings
{
    // The values are the item positions of an output choice.
    enum class Output { NormallyOpen = 0, NormallyClosed = 1, Off = 2 };
    enum class PttLogic { CurrentKeyed, NoCurrentKeyed };

    static constexpr int OutputCount = 6;
    static constexpr int TransitionCount = OutputCount - 1;
    static constexpr int FirstOutputThatCanBeOff = 3;
    static constexpr int ListLength = ImageLayout::ListLength;
    static constexpr int ImageTextLength = ImageLayout::TextLength;

    static constexpr std::array<int, ListLength> DelayMilliseconds = {
        20,  30,  40,  50,  60,  70,  80,  90,  100, 150,
        200, 250, 300, 400, 500, 600, 700, 800, 900, 1000};
    static constexpr int timeoutSeconds(int index) { return (index + 1) * 30; }

    std::array<Output, OutputCount> outputs{};  // [0] is OUT-1
    std::array<int, TransitionCount> txDelay{}; // [t - 1] is transition t
    std::array<int, TransitionCount> rxDelay{};
    std::array<bool, OutputCount> feedback{};
    PttLogic ptt = PttLogic::CurrentKeyed;
    bool switchingTones = true;
    bool timeoutTone = true;
    bool feedbackAlarmTone = true;
    int timeoutIndex = 0;

    // The settings the program starts with, in the window, the console and
    // the simulated sequencer alike; SettingsImage::DefaultImageText is
    // their image.
    static SequencerSettings defaults();

    Output output(int number) const { return outputs[number - 1]; }
    // The first output of the OFF tail, or 0 when every output is on.
    int firstOffOutput() const;

    // Empty when the sequencer can hold these settings; otherwise what is
    // wrong, in words. Only valid settings encode to an image that decodes
    // back to them.
    QString problem() const;

    // Uppercase image text. OFF outputs carry a clear N.C. bit, and the
    // lowest OFF output names the tail.
    QString encode() const;

    // Reads an image text as the window shows it: either case, and an OFF
    // tail that wins over the N.C. bits. Refuses text that is not 32 hex
    // digits or holds a list position outside 0 to 19, saying why.
    static std::optional<SequencerSettings> decode(QStringView imageText,
                                                   QString *whatIsWrong = nullptr);

    // Reads the image of a sequencer's answer: as decode, except that a
    // timeout byte outside the list is no fault while the timeout tone is
    // off, since the sequencer never uses it then. Such settings keep the
    // default timeout, and unusedTimeoutByte (when given) receives the byte
    // the sequencer reported; it is emptied otherwise.
    static std::optional<SequencerSettings>
    decodeAnswer(QStringView imageText, std::optional<int> *unusedTimeoutByte = nullptr,
                 QString *whatIsWrong = nullptr);

    friend bool operator==(const SequencerSettings &a, const SequencerSettings &b);
    friend bool operator!=(const SequencerSettings &a, const SequencerSettings &b)
    {
        return !(a == b);
    }
};
