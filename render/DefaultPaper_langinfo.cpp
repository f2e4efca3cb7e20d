// SPDX-License-Identifier: GPL-3.0-or-later
// The locale's paper as the C library knows it (LC_PAPER), where it says.
#include "render/StationSheet.h"

#include <langinfo.h>

#include <cstdint>

namespace StationSheet {

Paper defaultPaper()
{
    // The C library gives the paper's size in millimetres as an integer
    // in the place of the string pointer.
    const auto millimetres = [](nl_item item) {
        return int(reinterpret_cast<std::intptr_t>(nl_langinfo(item)));
    };
    return paperOfSize(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT));
}

} // namespace StationSheet
