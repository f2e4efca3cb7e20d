// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/Colours.h"
#include "protocol/SettingsPanel.h"

#include <array>

// A settings panel with no behaviour of its own: it holds the choices in
// plain arrays, starting from the window's start-up defaults.
class FakeSettingsPanel : public SettingsPanel
{
public:
    std::array<int, 7> outputs{0, 0, 0, 0, 0, 0, 0};
    std::array<QColor, 7> colours{};
    std::array<bool, 7> outputEnabled{true, true, true, true, true, true, true};
    std::array<int, 11> delays{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    std::array<bool, 7> feedback{};
    int ptt = 0;
    std::array<int, 3> tones{0, 0, 0};
    int timeout = 5;
    bool timeoutEnabled = true;
    int outputSelections = 0;

    int outputChoice(int output) const override { return outputs[output]; }
    void selectOutputChoice(int output, int item) override
    {
        ++outputSelections;
        outputs[output] = item;
    }
    // As the window shows a tail: grey, and every output after the first
    // disabled.
    void showOffTail(int firstOff) override
    {
        for (int output = firstOff; output <= 6; ++output)
            colours[output] = Colours::Grey;
        for (int output = firstOff + 1; output <= 6; ++output)
            outputEnabled[output] = false;
    }
    int delayPosition(int list) const override { return delays[list]; }
    void selectDelayPosition(int list, int position) override { delays[list] = position; }
    bool feedbackChecked(int output) const override { return feedback[output]; }
    void setFeedbackChecked(int output, bool checked) override { feedback[output] = checked; }
    int pttChoice() const override { return ptt; }
    void selectPttChoice(int item) override { ptt = item; }
    int toneChoice(Tone tone) const override { return tones[int(tone)]; }
    void selectToneChoice(Tone tone, int item) override { tones[int(tone)] = item; }
    int timeoutPosition() const override { return timeout; }
    void selectTimeoutPosition(int position) override { timeout = position; }
    void showTimeoutListInUse(bool inUse) override { timeoutEnabled = inUse; }
};
