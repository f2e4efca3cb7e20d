// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SequenceChart.h"

#include "colours/Colours.h"

#include "protocol/SwitchingCheck.h"
#include "render/DrawingPainter.h"

#include <QtMath>

#include <algorithm>

namespace SequenceChart {

namespace {

using Direction = SwitchingSequence::Direction;

constexpr qreal TitleHeight = 24;
constexpr qreal RowHeight = 20;
constexpr qreal AxisHeight = 18;
constexpr qreal AxisGap = 4;
constexpr qreal SequenceGap = 12;
constexpr qreal LegendRowHeight = 16;
constexpr qreal Margin = 4;
// The row under a step that says its margin.
constexpr qreal NoteHeight = 14;
constexpr qreal NoteGap = 6;

// Columns left of the time line, as they stand for bare outputs.
constexpr qreal LabelLeft = Margin, LabelWidth = 44;
constexpr qreal MarkLeft = 50, MarkWidth = 22;
constexpr qreal DelayLeft = 74, DelayWidth = 58;
constexpr qreal AtLeft = 134, AtWidth = 62;
constexpr qreal LaneLeft = 206;
// Named outputs widen the label column to their longest name, with room for
// a viewer whose font runs a little wider, but leave the time line most of
// the chart's width.
constexpr qreal LabelSlack = 6;
constexpr qreal LongestLabelShare = 0.28;
// Room on the time line before the PTT changes and after the last switch,
// so that both steps show.
constexpr qreal LeadIn = 18, RunOut = 24;

constexpr qreal TitleSize = 13, TextSize = 11, SmallSize = 10, MarkSize = 9;

constexpr QColor Grey = Colours::ChartGrey;
constexpr QColor Grid = Colours::ChartGrid;
constexpr QColor FeedbackMark = Colours::FeedbackMark;
constexpr QColor HotSwitch = Colours::HotSwitch;

QColor strong(Direction direction)
{
    return direction == Direction::Transmit ? Colours::TransmitStrong : Colours::ReceiveStrong;
}

QColor light(Direction direction)
{
    return direction == Direction::Transmit ? Colours::TransmitLight : Colours::ReceiveLight;
}

// A text's colour as it shows on the paper, or on the feedback mark.
QColor onPaper(const QColor &colour)
{
    return Colours::shownAgainst(colour, Colours::Paper);
}

QColor markText()
{
    return Colours::shownAgainst(Colours::FeedbackMarkText, FeedbackMark);
}

QString ms(int milliseconds)
{
    return QStringLiteral("%1 ms").arg(milliseconds);
}

// The first of these steps that keeps the time line to a handful of ticks,
// their labels (each as wide as 2 * RunOut) apart, on a time line of this
// many units per millisecond.
int tickStep(int total, qreal scale)
{
    for (const int step : {5, 10, 20, 50, 100, 200, 250, 500, 1000, 2000})
        if (total / step <= 6 && step * scale >= 2 * RunOut + 4)
            return step;
    return 5000;
}

// The columns left of the time line: the label column as wide as the
// names need, the others moved along with it.
struct Columns
{
    qreal labelWidth = LabelWidth;
    bool named = false; // some output says what it drives

    qreal shift() const { return labelWidth - LabelWidth; }
    qreal markLeft() const { return MarkLeft + shift(); }
    qreal delayLeft() const { return DelayLeft + shift(); }
    qreal atLeft() const { return AtLeft + shift(); }
    qreal laneLeft() const { return LaneLeft + shift(); }
};

bool namesOutputs(const StationDescription &description)
{
    return std::any_of(
        description.outputs.cbegin(), description.outputs.cend(),
        [](const StationDescription::Output &output) { return !output.drives.isEmpty(); });
}

bool givesSwitchingTimes(const StationDescription &description)
{
    return std::any_of(description.outputs.cbegin(), description.outputs.cend(),
                       [](const StationDescription::Output &output) {
                           return output.operate.has_value() || output.release.has_value();
                       });
}

Columns columnsFor(const StationDescription &description, qreal width)
{
    Columns columns;
    columns.named = namesOutputs(description);
    if (!columns.named)
        return columns;
    qreal widest = 0;
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output)
        widest =
            qMax(widest, DrawingPainter::textWidth(description.outputName(output), TextSize, true));
    const qreal longest = qMax(LabelWidth, width * LongestLabelShare);
    columns.labelWidth = qBound(LabelWidth, std::ceil(widest) + LabelSlack, longest);
    return columns;
}

// A row's label: the output's whole name, or as much as its column holds.
QString labelOf(const StationDescription &description, const Columns &columns, int output)
{
    const QString name = description.outputName(output);
    return columns.named ? DrawingPainter::elided(name, TextSize, true, columns.labelWidth) : name;
}

// Where a time falls on the time line.
class TimeLine
{
public:
    TimeLine(int total, qreal left, qreal width)
        : m_total(qMax(1, total)), m_left(left), m_zero(left + LeadIn),
          m_end(width - Margin - RunOut)
    {
    }
    qreal x(int milliseconds) const { return m_zero + (m_end - m_zero) * milliseconds / m_total; }
    qreal zero() const { return m_zero; }
    qreal left() const { return m_left; }
    qreal right() const { return m_end + RunOut; }

private:
    int m_total;
    qreal m_left;
    qreal m_zero;
    qreal m_end;
};

// The time line runs to the last switch, or further to the end of the last
// switching time.
int timeLineEnd(const SwitchingSequence &sequence, const StationDescription &description)
{
    int end = sequence.total();
    for (const SwitchingSequence::Step &step : sequence.steps) {
        const std::optional<int> time =
            SwitchingCheck::switchingTimeOf(description, sequence.direction, step.output);
        if (time)
            end = qMax(end, step.at + *time);
    }
    return end;
}

qreal signalLow(qreal top)
{
    return top + RowHeight - 4;
}

qreal signalHigh(qreal top)
{
    return top + 5;
}

// A row's signal: low while it rests in its receive state, high while it
// is switched for transmitting. On TX it rises at its time, on RX it falls.
void drawSignal(Drawing &drawing, const TimeLine &line, qreal top, int at, Direction direction)
{
    const qreal low = signalLow(top);
    const qreal high = signalHigh(top);
    const qreal step = line.x(at);
    const bool rises = direction == Direction::Transmit;
    const qreal highFrom = rises ? step : line.left();
    const qreal highTo = rises ? line.right() : step;
    drawing.addLine({rises ? line.left() : step, low, rises ? step : line.right(), low}, Grey, 1.5);
    drawing.addBox({highFrom, high, highTo - highFrom, low - high}, light(direction));
    drawing.addLine({step, low, step, high}, strong(direction), 1.5);
    drawing.addLine({highFrom, high, highTo, high}, strong(direction), 1.5);
}

// The time an output takes to switch, from its edge: drawn over the signal,
// hatched, as the time its contacts are still moving.
void drawSwitchingBand(Drawing &drawing, const TimeLine &line, qreal top, int at, int time,
                       Direction direction)
{
    const qreal from = line.x(at);
    const qreal high = signalHigh(top);
    drawing.addHatchedBox({from, high, line.x(at + time) - from, signalLow(top) - high},
                          strong(direction));
}

void drawFeedbackMark(Drawing &drawing, const Columns &columns, qreal top)
{
    const QRectF mark(columns.markLeft(), top + 4, MarkWidth, RowHeight - 8);
    drawing.addBox(mark, FeedbackMark);
    drawing.addText(mark, QStringLiteral("FB"), markText(), MarkSize, true, Qt::AlignCenter);
}

void drawStep(Drawing &drawing, const TimeLine &line, const Columns &columns, qreal top,
              const SwitchingSequence::Step &step, Direction direction, const QString &label)
{
    drawing.addText({LabelLeft, top, columns.labelWidth, RowHeight}, label, onPaper(Colours::Ink),
                    TextSize, true);
    if (step.feedback)
        drawFeedbackMark(drawing, columns, top);
    if (step.delay > 0)
        drawing.addText({columns.delayLeft(), top, DelayWidth, RowHeight},
                        QStringLiteral("+%1").arg(ms(step.delay)), onPaper(Colours::Ink), TextSize,
                        false, Qt::AlignRight | Qt::AlignVCenter);
    drawing.addText({columns.atLeft(), top, AtWidth, RowHeight}, ms(step.at), onPaper(Colours::Ink),
                    TextSize, true, Qt::AlignRight | Qt::AlignVCenter);
    drawSignal(drawing, line, top, step.at, direction);
}

// A stretch of the time line between two times, with a tick at each end.
void drawSpan(Drawing &drawing, const TimeLine &line, qreal middle, int from, int to,
              const QColor &colour, qreal width)
{
    const qreal left = line.x(from), right = line.x(to);
    drawing.addLine({left, middle, right, middle}, colour, width);
    drawing.addLine({left, middle - 4, left, middle + 4}, colour, 1.5);
    drawing.addLine({right, middle - 4, right, middle + 4}, colour, 1.5);
}

// Under the output that switched, what the check says of the step to the
// next output: its margin, shown on the time line from the end of the
// switching time to the next switch; a hot switch in words with a heavy bar
// over the shortfall; or the feedback alarm the switching time would sound.
void drawNote(Drawing &drawing, const TimeLine &line, const Columns &columns, qreal top,
              const SwitchingCheck::Step &check, int switchedAt)
{
    const QRectF words(LabelLeft, top, columns.laneLeft() - NoteGap - LabelLeft, NoteHeight);
    const Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    const qreal middle = top + NoteHeight / 2;
    const int settled = switchedAt + *check.switchingTime;
    const int next = switchedAt + check.delay;
    const int margin = *check.margin();
    if (check.alarms()) {
        drawing.addText(words, QStringLiteral("FB ALARM: needs %1").arg(ms(*check.switchingTime)),
                        onPaper(Colours::Ink), SmallSize, true, alignment);
    } else if (check.hot()) {
        drawSpan(drawing, line, middle, next, settled, HotSwitch, 3);
        drawing.addText(words, QStringLiteral("HOT SWITCH: %1 short").arg(ms(-margin)),
                        onPaper(HotSwitch), SmallSize, true, alignment);
    } else {
        if (margin > 0)
            drawSpan(drawing, line, middle, settled, next, Grey, 1);
        const QString waits =
            check.feedback && margin < 0 ? QStringLiteral(", FB waits") : QString();
        drawing.addText(words, QStringLiteral("margin %1").arg(ms(margin)) + waits,
                        onPaper(Colours::Ink), SmallSize, false, alignment);
    }
}

void drawOffOutput(Drawing &drawing, const TimeLine &line, const Columns &columns, qreal top,
                   const QString &label)
{
    drawing.addText({LabelLeft, top, columns.labelWidth, RowHeight}, label, onPaper(Grey), TextSize,
                    true);
    drawing.addText({columns.delayLeft(), top, DelayWidth, RowHeight}, QStringLiteral("OFF"),
                    onPaper(Grey), TextSize, true, Qt::AlignRight | Qt::AlignVCenter);
    const qreal low = signalLow(top);
    drawing.addLine({line.left(), low, line.right(), low}, Grey, 1, true);
}

void drawPtt(Drawing &drawing, const TimeLine &line, const Columns &columns, qreal top,
             Direction direction)
{
    drawing.addText({LabelLeft, top, columns.labelWidth, RowHeight}, QStringLiteral("PTT"),
                    onPaper(Colours::Ink), TextSize, true);
    drawing.addText({columns.delayLeft(), top, DelayWidth + AtWidth + 2, RowHeight},
                    direction == Direction::Transmit ? QStringLiteral("keyed")
                                                     : QStringLiteral("released"),
                    onPaper(Colours::Ink), TextSize, false, Qt::AlignRight | Qt::AlignVCenter);
    drawSignal(drawing, line, top, 0, direction);
}

void drawAxis(Drawing &drawing, const TimeLine &line, qreal top, qreal gridTop, int total)
{
    const int step = tickStep(total, line.x(1) - line.x(0));
    for (int t = 0; t <= total; t += step) {
        const qreal x = line.x(t);
        drawing.addLine({x, gridTop, x, top + 3}, Grid, 1);
        drawing.addText({x - RunOut, top + 2, 2 * RunOut, AxisHeight - 2}, ms(t), onPaper(Grey),
                        SmallSize, false, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    drawing.addLine({line.left(), top + 1, line.right(), top + 1}, Grey, 1);
}

void drawLegend(Drawing &drawing, qreal top, qreal width)
{
    const Direction tx = Direction::Transmit;
    qreal x = LabelLeft;
    drawing.addBox({x, top + 4, 18, 8}, light(tx));
    drawing.addLine({x, top + 4, x + 18, top + 4}, strong(tx), 1.5);
    drawing.addText({x + 22, top, 160, LegendRowHeight},
                    QStringLiteral("switched (transmit state)"), onPaper(Colours::Ink), SmallSize);
    x += 170;
    drawing.addLine({x, top + 12, x + 18, top + 12}, Grey, 1.5);
    drawing.addText({x + 22, top, 170, LegendRowHeight}, QStringLiteral("resting (receive state)"),
                    onPaper(Colours::Ink), SmallSize);
    x += 180;
    drawing.addText({x, top, width - x - Margin, LegendRowHeight},
                    QStringLiteral("OFF: never switches"), onPaper(Colours::Ink), SmallSize);
    const qreal second = top + LegendRowHeight;
    const QRectF mark(LabelLeft, second + 2, MarkWidth, LegendRowHeight - 4);
    drawing.addBox(mark, FeedbackMark);
    drawing.addText(mark, QStringLiteral("FB"), markText(), MarkSize, true, Qt::AlignCenter);
    drawing.addText(
        {LabelLeft + MarkWidth + 4, second, width - 2 * Margin - MarkWidth - 4, LegendRowHeight},
        QStringLiteral("output feedback: the sequencer waits up to %1 for the "
                       "switch before the next output")
            .arg(ms(SwitchingSequence::FeedbackWaitLimit)),
        onPaper(Colours::Ink), SmallSize);
}

// With switching times: the band, the margin and the hot switch explained.
constexpr int SwitchingLegendRows = 3;

void drawSwitchingLegend(Drawing &drawing, qreal top, qreal width)
{
    const qreal textLeft = LabelLeft + MarkWidth + 4;
    const qreal textWidth = width - Margin - textLeft;
    drawing.addHatchedBox({LabelLeft, top + 3, MarkWidth, LegendRowHeight - 6},
                          strong(Direction::Transmit));
    drawing.addText({textLeft, top, textWidth, LegendRowHeight},
                    QStringLiteral("switching time: operate in TX, release in RX; an output "
                                   "without one is not checked"),
                    onPaper(Colours::Ink), SmallSize);
    top += LegendRowHeight;
    const qreal middle = LegendRowHeight / 2;
    drawing.addLine({LabelLeft, top + middle, LabelLeft + MarkWidth, top + middle}, Grey, 1);
    drawing.addText({textLeft, top, textWidth, LegendRowHeight},
                    QStringLiteral("margin: the time from the end of the switching time to the "
                                   "next output switching"),
                    onPaper(Colours::Ink), SmallSize);
    top += LegendRowHeight;
    drawing.addLine({LabelLeft, top + middle, LabelLeft + MarkWidth, top + middle}, HotSwitch, 3);
    drawing.addText({textLeft, top, textWidth, LegendRowHeight},
                    QStringLiteral("HOT SWITCH: the next output switches this much too soon, "
                                   "while the one before still moves"),
                    onPaper(Colours::Ink), SmallSize);
}

// Each output's whole name and its switching times, for a reader of the words.
QString outputLines(const StationDescription &description)
{
    QString lines = QStringLiteral("The outputs:\n");
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        const StationDescription::Output &described = description.output(output);
        QStringList times;
        if (described.operate)
            times << QStringLiteral("operate %1").arg(ms(*described.operate));
        if (described.release)
            times << QStringLiteral("release %1").arg(ms(*described.release));
        if (times.isEmpty())
            times << QStringLiteral("no switching time given");
        lines += QStringLiteral("  %1: %2\n")
                     .arg(description.outputName(output), times.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace

Drawing drawSequence(const SwitchingSequence &sequence, const StationDescription &description,
                     qreal width)
{
    const Columns columns = columnsFor(description, width);
    const SwitchingCheck check = SwitchingCheck::of(sequence, description);
    const int notes = int(std::count_if(
        check.steps.cbegin(), check.steps.cend(),
        [](const SwitchingCheck::Step &step) { return step.switchingTime.has_value(); }));
    Drawing drawing;
    const int rows = 1 + int(sequence.steps.size() + sequence.offOutputs.size());
    const qreal rowsHeight = rows * RowHeight + notes * NoteHeight;
    drawing.size = {width, TitleHeight + rowsHeight + AxisGap + AxisHeight};
    const int end = timeLineEnd(sequence, description);
    const TimeLine line(end, columns.laneLeft(), width);

    drawing.addText({Margin, 0, width - 2 * Margin, TitleHeight}, sequence.heading(),
                    onPaper(strong(sequence.direction)), TitleSize, true);
    const qreal rowsTop = TitleHeight;
    const qreal axisTop = rowsTop + rowsHeight + AxisGap;
    drawAxis(drawing, line, axisTop, rowsTop, end);
    drawing.addLine({line.zero(), rowsTop, line.zero(), axisTop}, strong(sequence.direction), 1,
                    true);

    qreal top = rowsTop;
    drawPtt(drawing, line, columns, top, sequence.direction);
    top += RowHeight;
    for (int i = 0; i < sequence.steps.size(); ++i) {
        const SwitchingSequence::Step &step = sequence.steps.at(i);
        drawStep(drawing, line, columns, top, step, sequence.direction,
                 labelOf(description, columns, step.output));
        const std::optional<int> time =
            SwitchingCheck::switchingTimeOf(description, sequence.direction, step.output);
        if (time)
            drawSwitchingBand(drawing, line, top, step.at, *time, sequence.direction);
        top += RowHeight;
        // check.steps[i] is the step from this output to the next.
        if (i < check.steps.size() && check.steps.at(i).switchingTime) {
            drawNote(drawing, line, columns, top, check.steps.at(i), step.at);
            top += NoteHeight;
        }
    }
    for (const int output : sequence.offOutputs) {
        drawOffOutput(drawing, line, columns, top, labelOf(description, columns, output));
        top += RowHeight;
    }
    return drawing;
}

Drawing draw(const SequencerSettings &settings, const StationDescription &description, qreal width)
{
    const Drawing tx = drawSequence(SwitchingSequence::transmit(settings), description, width);
    const Drawing rx = drawSequence(SwitchingSequence::receive(settings), description, width);
    Drawing drawing;
    drawing.addDrawing(tx, {0, Margin});
    const qreal rxTop = Margin + tx.size.height() + SequenceGap;
    drawing.addDrawing(rx, {0, rxTop});
    const qreal legendTop = rxTop + rx.size.height() + SequenceGap / 2;
    drawLegend(drawing, legendTop, width);
    int legendRows = 2;
    if (givesSwitchingTimes(description)) {
        drawSwitchingLegend(drawing, legendTop + legendRows * LegendRowHeight, width);
        legendRows += SwitchingLegendRows;
    }
    drawing.size = {width, legendTop + legendRows * LegendRowHeight + Margin};
    return drawing;
}

QString accessibleDescription(const SequencerSettings &settings,
                              const StationDescription &description)
{
    const QString sequences = SwitchingSequence::description(settings);
    if (description.isEmpty())
        return sequences;
    return sequences + QLatin1Char('\n') + outputLines(description) + QLatin1Char('\n') +
           SwitchingCheck::of(settings, description).text();
}

} // namespace SequenceChart
