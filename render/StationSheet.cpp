// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/StationSheet.h"

#include "colours/Colours.h"
#include "protocol/PrintableText.h"
#include "render/DescribedSheet.h"
#include "render/SequenceChart.h"
#include "render/SheetText.h"
#include "storage/SettingsFile.h"

#include <QStringList>

namespace StationSheet {

namespace {

// All lengths are in drawing units, 96 to the inch, as pageSize gives them.
constexpr qreal Margin = 56;
constexpr qreal TitleSize = 22, HeadingSize = 15, TextSize = 12;
constexpr qreal LineHeight = 18;
constexpr qreal ColumnGap = 24;
// Outputs and delays in the left column, the rest in the right.
constexpr int LeftColumnLines =
    SequencerSettings::OutputCount + 2 * SequencerSettings::TransitionCount;

constexpr QColor Ink = Colours::Ink;
constexpr QColor Navy = Colours::SheetHeading;

// A transfer as the sheet names it: "the read from COM7, firmware version
// 31, 2026-12-17 11:52:03" (the time as the user's clock shows it).
QString transferText(const SettingsOrigin &origin)
{
    const QString what = origin.transfer == SettingsOrigin::Transfer::Read
                             ? QStringLiteral("the read from %1")
                             : QStringLiteral("the write to %1");
    return what.arg(origin.port) +
           QStringLiteral(", firmware version %1, %2")
               .arg(origin.firmware,
                    origin.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QStringList factLines(const Facts &facts)
{
    QStringList lines{QStringLiteral("Date: ") + facts.date.toString(Qt::ISODate)};
    if (facts.source)
        lines << sourceLines(*facts.source);
    return lines;
}

// A line too long for the page (a long path) shrinks to fit it.
qreal addLines(Drawing &drawing, const QStringList &lines, qreal left, qreal top, qreal width)
{
    // Each line gets a box of LineHeight at the top given, and the result is the top for whatever
    // follows; an empty list returns top unchanged.
    for (const QString &line : lines) {
        const SheetText::Fitted fitted = SheetText::fitted(line, TextSize, false, width);
        drawing.addText({left, top, width, LineHeight}, fitted.text, Ink, fitted.size);
        top += LineHeight;
    }
    return top;
}

qreal addHeading(Drawing &drawing, const QString &text, qreal top, qreal width)
{
    // The heading box is 26 high and the next content starts 28 below, which leaves a 2-unit gap.
    drawing.addText({Margin, top, width, 26}, text, Navy, HeadingSize, true);
    return top + 28;
}

} // namespace

QString title(const StationDescription &description)
{
    // Only a non-empty station name replaces the sheet's own title, and it is always escaped
    // first.
    return description.station.isEmpty() ? Title : PrintableText::fromText(description.station);
}

QStringList sourceLines(const Source &source)
{
    const QString from = QStringLiteral("Settings from: ");
    // Once the settings are edited, only one line is written, naming what they were changed since.
    // The file name is checked first, then the transfer, then start-up. So a file "a.trseq" gives
    // "Settings from: changed in the window since a.trseq was opened".
    if (source.changedSince) {
        const QString since = !source.name.isEmpty() ? source.name + QStringLiteral(" was opened")
                              : source.origin        ? transferText(*source.origin)
                                                     : QStringLiteral("start-up");
        return {from + QStringLiteral("changed in the window since ") + since};
    }
    // A file with a recorded transfer gives two lines: the name, then the transfer it records.
    if (!source.name.isEmpty()) {
        QStringList lines{from + source.name};
        if (source.origin)
            lines << QStringLiteral("As the file records: ") + transferText(*source.origin);
        return lines;
    }
    if (source.origin)
        return {from + transferText(*source.origin)};
    return {from + QStringLiteral("the start-up settings")};
}

namespace {

// The sheet of a station that is not described, as it always was: on A4
// exactly so, on Letter the same laid on its page.
Drawing drawPlain(const SequencerSettings &settings, const Facts &facts)
{
    Drawing drawing;
    drawing.size = pageSize(facts.paper);
    // On A4 the page is about 793.7 wide, so the text width is about 681.7.
    const qreal width = drawing.size.width() - 2 * Margin;

    qreal top = Margin;
    drawing.addText({Margin, top, width, 32}, Title, Navy, TitleSize, true);
    // The facts start 40 below the top of the 32-high title box, and the next section starts 14
    // below the last fact.
    top = addLines(drawing, factLines(facts), Margin, top + 40, width) + 14;

    top = addHeading(drawing, QStringLiteral("Settings"), top, width);
    const QStringList settingLines = SettingsFile::settingLines(settings);
    // On A4 each column is about (681.7 − 24) / 2 ≈ 328.9 wide.
    const qreal columnWidth = (width - ColumnGap) / 2;
    const qreal leftEnd =
        addLines(drawing, settingLines.mid(0, LeftColumnLines), Margin, top, columnWidth);
    // If there are no more lines than LeftColumnLines, this list is empty and rightEnd stays at
    // top.
    const qreal rightEnd = addLines(drawing, settingLines.mid(LeftColumnLines),
                                    Margin + columnWidth + ColumnGap, top, columnWidth);
    // The next section starts below whichever column runs longer.
    top = qMax(leftEnd, rightEnd) + 14;

    top = addHeading(drawing, QStringLiteral("Timing chart"), top, width);
    // The chart is drawn at the text width and moved to the left margin, below its heading.
    drawing.addDrawing(SequenceChart::draw(settings, facts.description, width), {Margin, top});
    return drawing;
}

} // namespace

Drawing draw(const SequencerSettings &settings, const Facts &facts)
{
    // An empty description takes the plain layout, and any other description takes the described
    // one.
    return facts.description.isEmpty() ? drawPlain(settings, facts)
                                       : DescribedSheet::draw(settings, facts);
}

} // namespace StationSheet
