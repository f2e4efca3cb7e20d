// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/StationSheet.h"

// The sheet of a described station (StationSheet::draw chooses it): the
// station's name as its title, any hot switch in words at the top, the date
// and where the settings came from, a table of the outputs, both sequences
// with their names and margins, and the settings' words and image in small
// print at the bottom. Laid out to fit one page of either paper, whatever
// the names and however many hot switches: long texts shrink and the chart
// is drawn smaller to fit the room left.
namespace DescribedSheet {

Drawing draw(const SequencerSettings &settings, const StationSheet::Facts &facts);

} // namespace DescribedSheet
