// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours/DesktopContrast.h"

#include "colours/Colours.h"

#include <QPalette>

#include <utility>

namespace DesktopContrast {

namespace {

// The contrast the guidelines ask of text for their enhanced level.
constexpr double EnhancedContrast = 7.0;

} // namespace

// Checks four text/background role pairs in both the Active and Disabled groups, eight checks in
// all. The first pair below 7 : 1 returns false. The Inactive group is not examined.
bool isHighContrast(const QPalette &palette)
{
    using Pair = std::pair<QPalette::ColorRole, QPalette::ColorRole>;
    const Pair texts[] = {{QPalette::WindowText, QPalette::Window},
                          {QPalette::Text, QPalette::Base},
                          {QPalette::ButtonText, QPalette::Button},
                          {QPalette::HighlightedText, QPalette::Highlight}};
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        for (const auto &[text, background] : texts) {
            if (Colours::contrastRatio(palette.color(group, text),
                                       palette.color(group, background)) < EnhancedContrast)
                return false;
        }
    }
    return true;
}

bool asksForHighContrast(const QPalette &desktop)
{
    // The system's switch is asked first; the palette is checked only when that switch says no.
    return systemAsksForHighContrast() || isHighContrast(desktop);
}

} // namespace DesktopContrast
