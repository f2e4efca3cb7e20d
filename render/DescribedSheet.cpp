// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DescribedSheet.h"

#include "colours/Colours.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsWords.h"
#include "protocol/SwitchingCheck.h"
#include "render/SequenceChart.h"
#include "render/SheetText.h"
#include "storage/SettingsFile.h"

#include <array>

namespace DescribedSheet {

namespace {

using StationSheet::Facts;

// Half an inch all round: inside what any printer can print.
constexpr qreal Margin = 48;
constexpr qreal TitleSize = 22, TitleHeight = 32;
constexpr qreal HeadingSize = 15, HeadingHeight = 26;
constexpr qreal TextSize = 12, LineHeight = 18;
constexpr qreal SectionGap = 12;

// The hot switches' box: its heading, then the lines at the largest of
// these sizes that keeps the box within its room.
constexpr qreal HotHeadingSize = 14, HotHeadingHeight = 22;
// Tried from the largest down; if even 8 leaves the lines taller than HotLinesRoom, they are kept
// at 8 and the box simply grows past that room.
constexpr std::array<qreal, 4> HotLineSizes = {12, 11, 10, 8};
constexpr qreal HotLinesRoom = 220;
// HotPadding is the gap inside the frame on every side, HotIndent moves each hot switch's further
// wrapped lines right, and HotFrameWidth is the frame's stroke.
constexpr qreal HotPadding = 8, HotIndent = 16, HotFrameWidth = 2.5;

// The outputs' table: fixed columns but the one for what an output drives.
constexpr qreal TableSize = 11, RowHeight = 18, CellGap = 10;
// Indexes both the six cells of a row and FixedColumnWidths; addRow sets the OutputColumn's cells
// in bold in every row.
enum Column {
    OutputColumn,
    DrivesColumn,
    RestColumn,
    FeedbackColumn,
    OperateColumn,
    ReleaseColumn
};
// The width for DrivesColumn is set by addOutputTable to whatever the other five columns and the
// five gaps leave of the page width.
constexpr std::array<qreal, 6> FixedColumnWidths = {48, 0, 52, 60, 64, 64};

// The settings' words in columns of small print.
constexpr qreal SmallSize = 9, SmallLineHeight = 12, SmallColumns = 3;

constexpr QColor Ink = Colours::Ink;

// The drawing being built plus a cursor: each add function draws at top and moves top down past
// what it drew, so sections stack in the order they are called.
struct Page
{
    Drawing drawing;
    qreal left = Margin;
    // The width stays 0 until draw sets it from the paper, so the page must be sized before any
    // section is added; every section takes its column from left and width and starts at top.
    qreal width = 0;
    qreal top = Margin;

    // A line of text from the left, shrunk to fit the width if it must.
    void addFittedText(const QRectF &rect, const QString &text, const QColor &colour, qreal size,
                       bool bold = false,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        const SheetText::Fitted fitted = SheetText::fitted(text, size, bold, rect.width());
        drawing.addText(rect, fitted.text, colour, fitted.size, bold, alignment);
    }

    void addHeading(const QString &text)
    {
        addFittedText({left, top, width, HeadingHeight}, text, Colours::SheetHeading, HeadingSize,
                      true);
        // The 2 extra units keep the heading off whatever comes under it.
        top += HeadingHeight + 2;
    }

    void addFrame(const QRectF &box, const QColor &colour, qreal lineWidth)
    {
        // A stroke is centred on its line, so moving each side in by half the width keeps the
        // whole frame inside box; a width of 2.5 moves each side in by 1.25.
        const qreal inset = lineWidth / 2;
        const QRectF r = box.adjusted(inset, inset, -inset, -inset);
        drawing.addLine({r.topLeft(), r.topRight()}, colour, lineWidth);
        drawing.addLine({r.bottomLeft(), r.bottomRight()}, colour, lineWidth);
        drawing.addLine({r.topLeft(), r.bottomLeft()}, colour, lineWidth);
        drawing.addLine({r.topRight(), r.bottomRight()}, colour, lineWidth);
    }
};

QString hotHeading(int count)
{
    return count == 1 ? QStringLiteral("HOT SWITCH: an output switches while the one before it "
                                       "is still switching")
                      : QStringLiteral("HOT SWITCHES: outputs switch while the one before each "
                                       "is still switching");
}

// Each hot switch wrapped to the box, its further lines indented; at the
// first size whose lines take no more than their room.
struct HotLines
{
    QList<QStringList> lines;
    qreal size = HotLineSizes.back();
    // Rounded to whole units: size 12 gives 16, 11 gives 15, 10 gives 14 and 8 gives 11.
    qreal lineHeight() const { return qRound(size * 1.35); }
    qreal height() const
    {
        // Counts every wrapped line of every hot switch, not the switches.
        qsizetype count = 0;
        for (const QStringList &wrapped : lines)
            count += wrapped.size();
        return count * lineHeight();
    }
};

// Rewraps every hot switch at each size in turn and stops at the first whose lines fit; 14 lines
// at size 12 take 224, over 220, but if they still wrap to 14 at size 11 they take 210 and size 11
// is kept.
HotLines hotLines(const QStringList &hotSwitches, qreal width)
{
    HotLines hot;
    for (const qreal size : HotLineSizes) {
        hot.size = size;
        // Cleared so each size starts afresh; otherwise the lines wrapped at larger sizes would
        // stay and be counted again.
        hot.lines.clear();
        for (const QString &line : hotSwitches)
            hot.lines << SheetText::wrapped(line, size, false, width - HotIndent);
        if (hot.height() <= HotLinesRoom)
            break;
    }
    return hot;
}

void addHotSwitches(Page &page, const QStringList &hotSwitches)
{
    // With no hot switch nothing is drawn and top does not move, so no gap is left either.
    if (hotSwitches.isEmpty())
        return;
    const qreal inner = page.width - 2 * HotPadding;
    const HotLines hot = hotLines(hotSwitches, inner);
    // The box's height comes from the wrapped lines: 3 lines at size 12 make 16 + 22 + 48 = 86.
    const qreal height = 2 * HotPadding + HotHeadingHeight + hot.height();
    const QRectF box(page.left, page.top, page.width, height);
    page.drawing.addBox(box, Colours::SheetHotSwitchFill);
    // Drawn after the fill so that the frame lies over it.
    page.addFrame(box, Colours::SheetHotSwitchFrame, HotFrameWidth);
    qreal top = page.top + HotPadding;
    page.addFittedText({page.left + HotPadding, top, inner, HotHeadingHeight},
                       hotHeading(int(hotSwitches.size())), Ink, HotHeadingSize, true);
    top += HotHeadingHeight;
    for (const QStringList &wrapped : hot.lines) {
        for (qsizetype i = 0; i < wrapped.size(); ++i) {
            const qreal indent = i == 0 ? 0 : HotIndent;
            page.drawing.addText(
                {page.left + HotPadding + indent, top, inner - indent, hot.lineHeight()},
                wrapped[i], Ink, hot.size);
            top += hot.lineHeight();
        }
    }
    page.top += height + SectionGap;
}

void addFacts(Page &page, const Facts &facts)
{
    QStringList lines{QStringLiteral("Date: ") + facts.date.toString(Qt::ISODate)};
    // The date line is always present; the source's lines follow only when a source is known.
    if (facts.source)
        lines << StationSheet::sourceLines(*facts.source);
    for (const QString &line : lines) {
        page.addFittedText({page.left, page.top, page.width, LineHeight}, line, Ink, TextSize);
        page.top += LineHeight;
    }
    page.top += SectionGap;
}

QString switchingTime(const std::optional<int> &milliseconds)
{
    return milliseconds ? QStringLiteral("%1 ms").arg(*milliseconds) : QStringLiteral("not given");
}

std::array<QString, 6> outputRow(const SequencerSettings &settings,
                                 const StationDescription &description, int number)
{
    // Output numbers run from 1, so the feedback flag for output number is at number - 1.
    const StationDescription::Output &described = description.output(number);
    return {QStringLiteral("OUT-%1").arg(number),
            described.drives.isEmpty() ? QStringLiteral("-")
                                       : PrintableText::fromText(described.drives),
            SettingsWords::outputText(settings.output(number)),
            settings.feedback[number - 1] ? QStringLiteral("on") : QStringLiteral("off"),
            switchingTime(described.operate),
            switchingTime(described.release)};
}

void addRow(Page &page, const std::array<qreal, 6> &widths, const std::array<QString, 6> &cells,
            bool bold)
{
    qreal x = page.left;
    for (int column = 0; column < int(cells.size()); ++column) {
        // Each cell is fitted to its column's width, so a long name shrinks instead of running
        // into the next column.
        page.addFittedText({x, page.top, widths[column], RowHeight}, cells[column], Ink, TableSize,
                           bold || column == OutputColumn);
        x += widths[column] + CellGap;
    }
    page.top += RowHeight;
}

void addOutputTable(Page &page, const SequencerSettings &settings,
                    const StationDescription &description)
{
    page.addHeading(QStringLiteral("Outputs"));
    std::array<qreal, 6> widths = FixedColumnWidths;
    // Six columns have five gaps; the sum then adds all six fixed widths, whose DrivesColumn entry
    // adds nothing. On a page 700 wide, fixed is 50 + 288 = 338 and the drives column gets 362.
    qreal fixed = (widths.size() - 1) * CellGap;
    for (const qreal width : widths)
        fixed += width;
    widths[DrivesColumn] = page.width - fixed;
    addRow(page, widths,
           {QStringLiteral("Output"), QStringLiteral("Drives"), QStringLiteral("At rest"),
            QStringLiteral("Feedback"), QStringLiteral("Operate"), QStringLiteral("Release")},
           true);
    // A full-width rule under the header row; a thinner one closes the table after the last
    // output.
    page.drawing.addLine({page.left, page.top, page.left + page.width, page.top}, Ink, 1);
    page.top += 2;
    for (int number = 1; number <= SequencerSettings::OutputCount; ++number)
        addRow(page, widths, outputRow(settings, description, number), false);
    page.drawing.addLine({page.left, page.top, page.left + page.width, page.top}, Ink, 0.5);
    page.top += SectionGap;
}

qreal smallPrintHeight(const QStringList &lines)
{
    // The lines fill three columns, so the rows are their count divided by three, rounded up; 10
    // lines give 4 rows and, with the heading row, a height of 12 × 5 = 60.
    const int rows = int((lines.size() + SmallColumns - 1) / SmallColumns);
    return SmallLineHeight * (1 + rows);
}

// Drawn at the given top, not page.top, so the small print keeps its place at the foot of the page
// however much room the chart took.
void addSmallPrint(Page &page, const QStringList &lines, qreal top)
{
    page.drawing.addLine({page.left, top, page.left + page.width, top}, Ink, 0.5);
    page.addFittedText({page.left, top, page.width, SmallLineHeight},
                       QStringLiteral("The settings in the words of a settings file:"), Ink,
                       SmallSize, true);
    const int rows = int((lines.size() + SmallColumns - 1) / SmallColumns);
    const qreal columnWidth = (page.width - (SmallColumns - 1) * CellGap) / SmallColumns;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal x = page.left + (i / rows) * (columnWidth + CellGap);
        const qreal y = top + SmallLineHeight * (1 + i % rows);
        page.addFittedText({x, y, columnWidth, SmallLineHeight}, lines[i], Ink, SmallSize);
    }
}

// Both sequences, drawn smaller when the page has not the room for them.
void addChart(Page &page, const SequencerSettings &settings, const StationDescription &description,
              qreal bottom)
{
    page.addHeading(SequenceChart::Title);
    Drawing chart = SequenceChart::draw(settings, description, page.width);
    const qreal room = bottom - page.top;
    // Never larger than 1, so the chart is never enlarged, and 0 when no room is left; a chart 600
    // tall with 450 of room gets 0.75 and is redrawn 1/0.75 times as wide. The redraw is skipped
    // at 0 so as not to divide by it.
    const qreal scale = qBound(0.0, room / chart.size.height(), 1.0);
    // Drawn smaller, it is drawn wider first, so that its time lines still
    // take the page's width.
    if (scale < 1 && scale > 0)
        chart = SequenceChart::draw(settings, description, page.width / scale);
    page.drawing.addDrawing(chart, {page.left, page.top}, scale);
    // The cursor moves by the height as drawn, after scaling.
    page.top += chart.size.height() * scale;
}

} // namespace

// The title, hot switches, facts and table take the room they need from the top down. The small
// print's top is found from the page's foot first, so that the chart can be bounded to end one
// SectionGap above it.
Drawing draw(const SequencerSettings &settings, const Facts &facts)
{
    Page page;
    page.drawing.size = StationSheet::pageSize(facts.paper);
    page.width = page.drawing.size.width() - 2 * Margin;
    const StationDescription &description = facts.description;

    page.addFittedText({page.left, page.top, page.width, TitleHeight},
                       StationSheet::title(description), Colours::SheetHeading, TitleSize, true);
    page.top += TitleHeight + SectionGap;
    addHotSwitches(page, SwitchingCheck::of(settings, description).hotSwitches());
    addFacts(page, facts);
    addOutputTable(page, settings, description);

    const QStringList smallPrint = SettingsFile::settingLines(settings);
    // The small print ends at the bottom margin; its height depends only on how many setting lines
    // there are.
    const qreal smallPrintTop = page.drawing.size.height() - Margin - smallPrintHeight(smallPrint);
    addChart(page, settings, description, smallPrintTop - SectionGap);
    addSmallPrint(page, smallPrint, smallPrintTop);
    return page.drawing;
}

} // namespace DescribedSheet
