// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

// The program's one table of colours: every colour a window, the timing
// chart, the station sheet or the icon shows is named here and nowhere else.
// Qt Gui only, so the drawings of render/ take theirs from here as the
// windows do.
namespace Colours {

// Plain black and white: the usual texts, the output tags' text, paper.
inline constexpr QColor Black{0, 0, 0};
inline constexpr QColor White{255, 255, 255};
inline constexpr QColor Transparent{0, 0, 0, 0};

// An output choice by its item position: "N.O.", "N.C." and "OFF".
inline constexpr QColor Green{0, 223, 0};
inline constexpr QColor Orange{255, 128, 0};
inline constexpr QColor Grey{128, 128, 128};
inline constexpr std::array<QColor, 3> OutputChoices{Green, Orange, Grey};
inline constexpr QColor SwitchedOff = OutputChoices[2];
// Any other position shows as switched off.
inline constexpr QColor ofOutputChoice(int item)
{
    return item >= 0 && item < int(OutputChoices.size()) ? OutputChoices[item] : SwitchedOff;
}
// An output choice's caption and items, white on its colour; dimmed while
// the choice is disabled.
inline constexpr QColor OutputChoiceText = White;
inline constexpr QColor DisabledOutputChoiceText{224, 224, 224};

// The status text of a transfer, its background.
inline constexpr QColor Yellow{255, 255, 0};
inline constexpr QColor Lime{0, 255, 0};
inline constexpr QColor Red{255, 0, 0};
inline constexpr QColor InProgress = Yellow;
inline constexpr QColor Succeeded = Lime;
inline constexpr QColor Failed = Red;

// Headings, buttons' captions and the result windows' first lines.
inline constexpr QColor Navy{0, 0, 128};
inline constexpr QColor Blue{0, 0, 255};
inline constexpr QColor Teal{0, 128, 128};
inline constexpr QColor Maroon{128, 0, 0};
// The output tags: white on navy.
inline constexpr QColor TagText = White;
inline constexpr QColor TagBackground = Navy;

// The light face of Windows' classic colours, for a style that has no light
// colours of its own.
inline constexpr QColor ClassicFace{240, 240, 240};
// A sunken edge's two sides, from the colour of the page it is drawn on.
QColor sunkenEdgeLight(const QColor &page);
QColor sunkenEdgeDark(const QColor &page);

// The arrows behind the output choices and delay lists, outlined in a
// darker shade of their fill.
inline constexpr QColor TransmitArrow{220, 0, 0};
inline constexpr QColor ReceiveArrow{0, 0, 200};
QColor arrowOutline(const QColor &fill);

// The timing chart and the station sheet, on white paper.
inline constexpr QColor Paper = White;
inline constexpr QColor Ink = Black;
inline constexpr QColor ChartGrey = Grey;
inline constexpr QColor ChartGrid{222, 222, 222};
inline constexpr QColor FeedbackMark = Teal;
inline constexpr QColor FeedbackMarkText = White;
inline constexpr QColor TransmitStrong{192, 0, 0};
inline constexpr QColor ReceiveStrong = Navy;
inline constexpr QColor TransmitLight{255, 204, 204};
inline constexpr QColor ReceiveLight{204, 214, 255};
inline constexpr QColor SheetHeading = Navy;
// A hot switch on the chart: its words and the bar over its shortfall, which
// say it without the colour too.
inline constexpr QColor HotSwitch{160, 0, 0};

// The sheet's hot switches: black words in a heavy black frame, so they stand
// out printed in black and white too, on a pale red that shows on a screen.
inline constexpr QColor SheetHotSwitchFill{255, 228, 228};
inline constexpr QColor SheetHotSwitchFrame = Ink;

// The program's icon: six output bars on a dark blue body under a red arrow.
inline constexpr QColor IconGround = Transparent;
inline constexpr QColor IconBody{20, 40, 110};
inline constexpr QColor IconBarOn = Green;
inline constexpr QColor IconBarOff = Orange;
inline constexpr QColor IconArrow{255, 60, 60};

// High contrast: off unless the user or the desktop asks for it. Set it
// before the windows are made; with it off every colour above shows exactly
// as it is.
void setHighContrast(bool on);
bool highContrast();

// The contrast ratio of two colours, 1 to 21, as the Web Content
// Accessibility Guidelines reckon it.
double contrastRatio(const QColor &a, const QColor &b);
// What a text needs against its background to be read by a low-vision user.
inline constexpr double LegibleContrast = 4.5;

// A hue darkened or lightened, whichever reaches further, just until it
// stands LegibleContrast : 1 from the other colour; unchanged if it does
// already or neither way reaches.
QColor legibleAgainst(const QColor &hue, const QColor &other);

// How a colour of this table shows beside the other colour of its pair (a
// text's background, a background's text): itself, or with high contrast on
// legibleAgainst the other.
QColor shownAgainst(const QColor &hue, const QColor &other);

} // namespace Colours
