// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/Colours.h"
#include "protocol/SettingsValuePanel.h"

#include <array>

// A settings panel with no behaviour of its own: its choices are a settings
// value, starting from the window's start-up defaults, and it records what
// the window would show of them (colours, enabling).
class FakeSettingsPanel : public SettingsValuePanel
{
public:
    std::array<QColor, 7> colours{};
    std::array<bool, 7> outputEnabled{true, true, true, true, true, true, true};
    bool timeoutEnabled = true;

    // As the window shows a tail: grey, and every output after the first
    // disabled.
    void showOffTail(int firstOff) override
    {
        for (int output = firstOff; output <= 6; ++output)
            colours[output] = Colours::Grey;
        for (int output = firstOff + 1; output <= 6; ++output)
            outputEnabled[output] = false;
    }
    void showTimeoutListInUse(bool inUse) override { timeoutEnabled = inUse; }
};
