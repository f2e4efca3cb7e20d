// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SequenceChart.h"

#include "colours/Colours.h"

#include <QtMath>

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

// Columns left of the time line.
constexpr qreal LabelLeft = Margin, LabelWidth = 44;
constexpr qreal MarkLeft = 50, MarkWidth = 22;
constexpr qreal DelayLeft = 74, DelayWidth = 58;
constexpr qreal AtLeft = 134, AtWidth = 62;
constexpr qreal LaneLeft = 206;
// Room on the time line before the PTT changes and after the last switch,
// so that both steps show.
constexpr qreal LeadIn = 18, RunOut = 24;

constexpr qreal TitleSize = 13, TextSize = 11, SmallSize = 10, MarkSize = 9;

constexpr QColor Grey = Colours::ChartGrey;
constexpr QColor Grid = Colours::ChartGrid;
constexpr QColor FeedbackMark = Colours::FeedbackMark;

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

// The first of these steps that keeps the time line to a handful of ticks.
int tickStep(int total)
{
    for (const int step : {5, 10, 20, 50, 100, 200, 250, 500, 1000, 2000})
        if (total / step <= 6)
            return step;
    return 5000;
}

// Where a time falls on the time line.
class TimeLine
{
public:
    TimeLine(int total, qreal width)
        : m_total(qMax(1, total)), m_zero(LaneLeft + LeadIn), m_end(width - Margin - RunOut)
    {
    }
    qreal x(int milliseconds) const { return m_zero + (m_end - m_zero) * milliseconds / m_total; }
    qreal zero() const { return m_zero; }
    qreal left() const { return LaneLeft; }
    qreal right() const { return m_end + RunOut; }

private:
    int m_total;
    qreal m_zero;
    qreal m_end;
};

// A row's signal: low while it rests in its receive state, high while it
// is switched for transmitting. On TX it rises at its time, on RX it falls.
void drawSignal(Drawing &drawing, const TimeLine &line, qreal top, int at, Direction direction)
{
    const qreal low = top + RowHeight - 4;
    const qreal high = top + 5;
    const qreal step = line.x(at);
    const bool rises = direction == Direction::Transmit;
    const qreal highFrom = rises ? step : line.left();
    const qreal highTo = rises ? line.right() : step;
    drawing.addLine({rises ? line.left() : step, low, rises ? step : line.right(), low}, Grey, 1.5);
    drawing.addBox({highFrom, high, highTo - highFrom, low - high}, light(direction));
    drawing.addLine({step, low, step, high}, strong(direction), 1.5);
    drawing.addLine({highFrom, high, highTo, high}, strong(direction), 1.5);
}

void drawFeedbackMark(Drawing &drawing, qreal top)
{
    const QRectF mark(MarkLeft, top + 4, MarkWidth, RowHeight - 8);
    drawing.addBox(mark, FeedbackMark);
    drawing.addText(mark, QStringLiteral("FB"), markText(), MarkSize, true, Qt::AlignCenter);
}

void drawStep(Drawing &drawing, const TimeLine &line, qreal top,
              const SwitchingSequence::Step &step, Direction direction)
{
    drawing.addText({LabelLeft, top, LabelWidth, RowHeight},
                    QStringLiteral("OUT-%1").arg(step.output), onPaper(Colours::Ink), TextSize,
                    true);
    if (step.feedback)
        drawFeedbackMark(drawing, top);
    if (step.delay > 0)
        drawing.addText({DelayLeft, top, DelayWidth, RowHeight},
                        QStringLiteral("+%1").arg(ms(step.delay)), onPaper(Colours::Ink), TextSize,
                        false, Qt::AlignRight | Qt::AlignVCenter);
    drawing.addText({AtLeft, top, AtWidth, RowHeight}, ms(step.at), onPaper(Colours::Ink), TextSize,
                    true, Qt::AlignRight | Qt::AlignVCenter);
    drawSignal(drawing, line, top, step.at, direction);
}

void drawOffOutput(Drawing &drawing, const TimeLine &line, qreal top, int output)
{
    drawing.addText({LabelLeft, top, LabelWidth, RowHeight}, QStringLiteral("OUT-%1").arg(output),
                    onPaper(Grey), TextSize, true);
    drawing.addText({DelayLeft, top, DelayWidth, RowHeight}, QStringLiteral("OFF"), onPaper(Grey),
                    TextSize, true, Qt::AlignRight | Qt::AlignVCenter);
    const qreal low = top + RowHeight - 4;
    drawing.addLine({line.left(), low, line.right(), low}, Grey, 1, true);
}

void drawPtt(Drawing &drawing, const TimeLine &line, qreal top, Direction direction)
{
    drawing.addText({LabelLeft, top, LabelWidth, RowHeight}, QStringLiteral("PTT"),
                    onPaper(Colours::Ink), TextSize, true);
    drawing.addText({DelayLeft, top, DelayWidth + AtWidth + 2, RowHeight},
                    direction == Direction::Transmit ? QStringLiteral("keyed")
                                                     : QStringLiteral("released"),
                    onPaper(Colours::Ink), TextSize, false, Qt::AlignRight | Qt::AlignVCenter);
    drawSignal(drawing, line, top, 0, direction);
}

void drawAxis(Drawing &drawing, const TimeLine &line, qreal top, qreal gridTop, int total)
{
    const int step = tickStep(total);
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

} // namespace

Drawing drawSequence(const SwitchingSequence &sequence, const StationDescription &description,
                     qreal width)
{
    Q_UNUSED(description);
    Drawing drawing;
    const int rows = 1 + int(sequence.steps.size() + sequence.offOutputs.size());
    drawing.size = {width, TitleHeight + rows * RowHeight + AxisGap + AxisHeight};
    const TimeLine line(sequence.total(), width);

    drawing.addText({Margin, 0, width - 2 * Margin, TitleHeight}, sequence.heading(),
                    onPaper(strong(sequence.direction)), TitleSize, true);
    const qreal rowsTop = TitleHeight;
    const qreal axisTop = rowsTop + rows * RowHeight + AxisGap;
    drawAxis(drawing, line, axisTop, rowsTop, sequence.total());
    drawing.addLine({line.zero(), rowsTop, line.zero(), axisTop}, strong(sequence.direction), 1,
                    true);

    qreal top = rowsTop;
    drawPtt(drawing, line, top, sequence.direction);
    for (const SwitchingSequence::Step &step : sequence.steps) {
        top += RowHeight;
        drawStep(drawing, line, top, step, sequence.direction);
    }
    for (const int output : sequence.offOutputs) {
        top += RowHeight;
        drawOffOutput(drawing, line, top, output);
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
    drawing.size = {width, legendTop + 2 * LegendRowHeight + Margin};
    return drawing;
}

QString accessibleDescription(const SequencerSettings &settings,
                              const StationDescription &description)
{
    Q_UNUSED(description);
    return SwitchingSequence::description(settings);
}

} // namespace SequenceChart
