#pragma once

// The colours the window gives an output choice and the status text, as
// plain values with no GUI module behind them, so that a settings panel
// without widgets can record them too.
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
// Output choices: "N.O.", "N.C." and "OFF".
inline constexpr Rgb Green{0, 223, 0};
inline constexpr Rgb Orange{255, 128, 0};
inline constexpr Rgb Grey{128, 128, 128};
// Status text: in progress, success, failure.
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Lime{0, 255, 0};
inline constexpr Rgb Red{255, 0, 0};
} // namespace Colours
