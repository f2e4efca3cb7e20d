// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours/Colours.h"

#include <cmath>

namespace Colours {

namespace {

// This flag is shared by the whole process and read by shownAgainst. It is false until
// setHighContrast changes it.
bool highContrastOn = false;

// Turns a 0–255 sRGB channel into linear light: 0 gives 0.0 and 255 gives 1.0. Values up to
// 0.04045 take the straight-line part of the curve.
double linear(int channel)
{
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    // The weights sum to 1, so white has luminance 1 and black has luminance 0.
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// Darkening keeps the hue and saturation and lowers the value; lightening
// mixes in white. Step 0 is the hue itself, step Steps black or white.
constexpr int Steps = 256;

QColor darkened(const QColor &hue, int step)
{
    // Integer arithmetic: at step 128, a channel of 200 becomes 200*128/256 = 100.
    const auto scaled = [step](int channel) { return channel * (Steps - step) / Steps; };
    return QColor(scaled(hue.red()), scaled(hue.green()), scaled(hue.blue()), hue.alpha());
}

QColor lightened(const QColor &hue, int step)
{
    // At step 128, a channel of 0 becomes 0 + 255*128/256 = 127.
    const auto mixed = [step](int channel) { return channel + (255 - channel) * step / Steps; };
    return QColor(mixed(hue.red()), mixed(hue.green()), mixed(hue.blue()), hue.alpha());
}

} // namespace

QColor sunkenEdgeLight(const QColor &page)
{
    // With QColor::darker(130), the colour's value is divided by 1.3.
    return page.darker(130);
}

QColor sunkenEdgeDark(const QColor &page)
{
    return page.darker(250);
}

QColor arrowOutline(const QColor &fill)
{
    return fill.darker(130);
}

void setHighContrast(bool on)
{
    highContrastOn = on;
}

bool highContrast()
{
    return highContrastOn;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The result does not depend on argument order. Black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleAgainst(const QColor &hue, const QColor &other)
{
    if (contrastRatio(hue, other) >= LegibleContrast)
        return hue;
    // The direction is whichever extreme, black or white, stands further from the other colour.
    // The first step that reaches LegibleContrast wins, so the hue moves as little as it can. Step
    // 256 is pure black or white.
    const bool darken = contrastRatio(Black, other) >= contrastRatio(White, other);
    for (int step = 1; step <= Steps; ++step) {
        const QColor shade = darken ? darkened(hue, step) : lightened(hue, step);
        if (contrastRatio(shade, other) >= LegibleContrast)
            return shade;
    }
    return hue;
}

QColor shownAgainst(const QColor &hue, const QColor &other)
{
    // With the flag off, every colour comes back unchanged.
    return highContrastOn ? legibleAgainst(hue, other) : hue;
}

} // namespace Colours
