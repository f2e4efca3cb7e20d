// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "render/Drawing.h"

#include <QDate>
#include <QString>

#include <optional>

// The one-page record of a station's sequencer: a title, the date, where
// the settings came from, every setting in the words of the settings file
// with the image, and the timing chart.
namespace StationSheet {

inline const QString Title = QStringLiteral("T/R Sequencer Station Sheet");

// A4 at 96 units an inch.
inline constexpr qreal PageWidth = 210 / 25.4 * 96;
inline constexpr qreal PageHeight = 297 / 25.4 * 96;

struct LastTransfer
{
    QString port;     // as the port is shown: "COM7", "/dev/ttyUSB0"
    QString firmware; // the sequencer's firmware text; empty when it failed
    bool succeeded = false;
};

struct Facts
{
    QDate date;
    QString source; // a file or image the settings were taken from, if any
    std::optional<LastTransfer> lastTransfer;
};

Drawing draw(const SequencerSettings &settings, const Facts &facts);

} // namespace StationSheet
