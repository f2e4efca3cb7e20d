// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The colours the window gives an output choice and the status text, as
// plain values with no GUI module behind them, so that a settings panel
// without widgets can record them too. This is the program's one table of
// colours: what shows in which colour is said here and nowhere else.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb &a, const Rgb &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(const Rgb &a, const Rgb &b) { return !(a == b); }
};

namespace Colours {

inline constexpr Rgb Green{0, 223, 0};
inline constexpr Rgb Orange{255, 128, 0};
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Lime{0, 255, 0};
inline constexpr Rgb Red{255, 0, 0};

// An output choice by its item position: "N.O.", "N.C." and "OFF".
inline constexpr std::array<Rgb, 3> OutputChoices{Green, Orange, Grey};
inline constexpr Rgb SwitchedOff = OutputChoices[2];
// Any other position shows as switched off.
inline constexpr Rgb ofOutputChoice(int item)
{
    return item >= 0 && item < int(OutputChoices.size()) ? OutputChoices[item] : SwitchedOff;
}

// The status text of a transfer.
inline constexpr Rgb InProgress = Yellow;
inline constexpr Rgb Succeeded = Lime;
inline constexpr Rgb Failed = Red;

} // namespace Colours
