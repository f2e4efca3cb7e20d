// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/StationSheet.h"

#include "colours/Colours.h"
#include "protocol/SettingsFile.h"
#include "render/SequenceChart.h"

#include <QStringList>

namespace StationSheet {

namespace {

constexpr qreal Margin = 56;
constexpr qreal TitleSize = 22, HeadingSize = 15, TextSize = 12;
constexpr qreal LineHeight = 18;
constexpr qreal ColumnGap = 24;
// Outputs and delays in the left column, the rest in the right.
constexpr int LeftColumnLines =
    SequencerSettings::OutputCount + 2 * SequencerSettings::TransitionCount;

constexpr QColor Ink = Colours::Ink;
constexpr QColor Navy = Colours::SheetHeading;

QString transferLine(const LastTransfer &transfer)
{
    if (!transfer.succeeded)
        return QStringLiteral("Last transfer: on %1, failed (firmware version unknown)")
            .arg(transfer.port);
    return QStringLiteral("Last transfer: on %1, firmware version %2")
        .arg(transfer.port, transfer.firmware);
}

QStringList factLines(const Facts &facts)
{
    QStringList lines{QStringLiteral("Date: ") + facts.date.toString(Qt::ISODate)};
    if (!facts.source.isEmpty())
        lines << QStringLiteral("Settings from: ") + facts.source;
    if (facts.lastTransfer)
        lines << transferLine(*facts.lastTransfer);
    return lines;
}

qreal addLines(Drawing &drawing, const QStringList &lines, qreal left, qreal top, qreal width)
{
    for (const QString &line : lines) {
        drawing.addText({left, top, width, LineHeight}, line, Ink, TextSize);
        top += LineHeight;
    }
    return top;
}

qreal addHeading(Drawing &drawing, const QString &text, qreal top, qreal width)
{
    drawing.addText({Margin, top, width, 26}, text, Navy, HeadingSize, true);
    return top + 28;
}

} // namespace

Drawing draw(const SequencerSettings &settings, const Facts &facts)
{
    Drawing drawing;
    drawing.size = {PageWidth, PageHeight};
    const qreal width = PageWidth - 2 * Margin;

    qreal top = Margin;
    drawing.addText({Margin, top, width, 32}, Title, Navy, TitleSize, true);
    top = addLines(drawing, factLines(facts), Margin, top + 40, width) + 14;

    top = addHeading(drawing, QStringLiteral("Settings"), top, width);
    const QStringList settingLines = SettingsFile::settingLines(settings);
    const qreal columnWidth = (width - ColumnGap) / 2;
    const qreal leftEnd =
        addLines(drawing, settingLines.mid(0, LeftColumnLines), Margin, top, columnWidth);
    const qreal rightEnd = addLines(drawing, settingLines.mid(LeftColumnLines),
                                    Margin + columnWidth + ColumnGap, top, columnWidth);
    top = qMax(leftEnd, rightEnd) + 14;

    top = addHeading(drawing, QStringLiteral("Timing chart"), top, width);
    drawing.addDrawing(SequenceChart::draw(settings, width), {Margin, top});
    return drawing;
}

} // namespace StationSheet
