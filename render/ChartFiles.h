// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "render/StationSheet.h"

#include <QString>

#include <optional>

// The timing chart as an SVG or PNG file and the station sheet as a PDF
// file. Each is written whole or not at all: an existing file is replaced
// only once the new one is complete.
namespace ChartFiles {

enum class ChartFormat { Svg, Png };

// From the file name's suffix, either case; none for any other.
std::optional<ChartFormat> chartFormatOf(const QString &path);

bool saveChart(const QString &path, ChartFormat format, const SequencerSettings &settings,
               const StationDescription &description, QString *error);
bool saveSheet(const QString &path, const SequencerSettings &settings,
               const StationSheet::Facts &facts, QString *error);

} // namespace ChartFiles
