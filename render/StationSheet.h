// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "render/Drawing.h"
#include "storage/SettingsOrigin.h"

#include <QDate>
#include <QLocale>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The one-page record of a station's sequencer: a title, the date, where
// the settings came from (truly: a file, a transfer, or changed since), every setting in the words
// of the settings file with the image, and the timing chart. A described
// station's sheet is its own: the station's name as the title, any hot
// switch first, a table of what each output drives, both sequences with
// their names and margins, and the settings in small print.
namespace StationSheet {

inline const QString Title = QStringLiteral("T/R Sequencer Station Sheet");

// A4 at 96 units an inch.
inline constexpr qreal PageWidth = 210 / 25.4 * 96;
inline constexpr qreal PageHeight = 297 / 25.4 * 96;

// Where the settings came from: a file or an image (with the transfer the
// file records, if any), or a transfer, or the start-up settings; and
// whether they have been changed in the window since.
struct Source
{
    QString name; // the file or image, shown escaped; empty for the others
    std::optional<SettingsOrigin> origin;
    bool changedSince = false;
};

// The sheet's paper; the default is the user's locale's.
enum class Paper { A4, Letter };

// The page in the drawing's units: A4 is 210 x 297 mm, US Letter 8.5 x 11 in.
QSizeF pageSize(Paper paper);
// "a4" and "letter", as the command line names them; either case is taken.
QString paperName(Paper paper);
std::optional<Paper> paperNamed(const QString &name);

// The paper of the user's locale: its paper size where the system keeps one
// (LC_PAPER), else its country's.
Paper defaultPaper();
// Letter for paper 8.5 in wide (Letter, Legal), A4 for any other.
Paper paperOfSize(int widthMillimetres, int heightMillimetres);
// Letter for the countries that use it (the United States, Canada, Mexico
// and others of the Americas, the Philippines), A4 for the rest.
Paper paperOfTerritory(QLocale::Territory territory);

struct Facts
{
    QDate date;
    std::optional<Source> source; // said when known
    StationDescription description;
    Paper paper = Paper::A4;
};

// The lines that say where the settings came from.
QStringList sourceLines(const Source &source);

// The station's name, escaped, or the sheet's own title when it has none:
// the page's heading and the PDF file's title.
QString title(const StationDescription &description);

Drawing draw(const SequencerSettings &settings, const Facts &facts);

} // namespace StationSheet
