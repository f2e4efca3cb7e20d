// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "render/StationSheet.h"
#include "storage/SettingsOrigin.h"

#include <QString>

#include <optional>

// trseq-cli chart SOURCE -o FILE.svg|FILE.png and sheet SOURCE -o FILE.pdf:
// the timing chart alone, or the station sheet, drawn as the window draws
// them. Drawing needs a QGuiApplication; it runs without a display.
namespace ChartCommands {

inline const QString Chart = QStringLiteral("chart");
inline const QString Sheet = QStringLiteral("sheet");

// Whether this command line may name a drawing command, so that the
// program starts as a (headless) GUI application; false only when it
// cannot.
bool mayDraw(int argc, char *argv[]);

// What is wrong with the -o file for the command, or empty: a name of
// another kind of file, or the source itself under any name.
QString outputProblem(const QString &command, const QString &source, const QString &output);

// Writes the file; on failure, what went wrong. The sheet names the source
// and, when the source is a file that records one, the transfer its
// settings came from, on the paper given (the chart has none).
bool write(const QString &command, const SequencerSettings &settings,
           const StationDescription &description, const QString &source,
           const std::optional<SettingsOrigin> &origin, const QString &output,
           StationSheet::Paper paper, QString *error);

} // namespace ChartCommands
