// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SwitchingSequence.h"

#include <QStringList>

namespace {

// A firstOffOutput of 0 makes every output active. Otherwise the outputs before it are active: for
// example, 4 gives three active outputs, OUT-1 to OUT-3.
int activeOutputCount(const SequencerSettings &settings)
{
    const int firstOff = settings.firstOffOutput();
    return firstOff == 0 ? SequencerSettings::OutputCount : firstOff - 1;
}

int milliseconds(int delayIndex)
{
    // delayIndex indexes the DelayMilliseconds table directly and is not range-checked here.
    return SequencerSettings::DelayMilliseconds[delayIndex];
}

// The OFF outputs are the tail after the active ones, in ascending order. The list is empty when
// every output is active.
QList<int> offOutputsOf(const SequencerSettings &settings)
{
    QList<int> off;
    for (int output = activeOutputCount(settings) + 1; output <= SequencerSettings::OutputCount;
         ++output)
        off << output;
    return off;
}

// "OUT-3", "OUT-3 and OUT-4", "OUT-3, OUT-4 and OUT-5".
QString outputList(const QList<int> &outputs)
{
    QStringList names;
    for (const int output : outputs)
        names << QStringLiteral("OUT-%1").arg(output);
    // No names give an empty string, and one name is returned alone. From two names on, all but
    // the last are joined by commas, and the last follows " and ".
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// An output's time line: "_" while it rests in its receive state, "#" while
// it is switched. On TX it rests until its time; on RX it is still switched
// from the transmission until its time, then rests. column is that time.
QString timeLineText(SwitchingSequence::Direction direction, int column)
{
    // For example, TX with column 10 gives 10 "_" then 30 "#" across TextWidth 40. RX swaps the
    // two characters. column must lie between 0 and TextWidth.
    const bool transmit = direction == SwitchingSequence::Direction::Transmit;
    return QString(column, QLatin1Char(transmit ? '_' : '#')) +
           QString(SwitchingSequence::TextWidth - column, QLatin1Char(transmit ? '#' : '_'));
}

} // namespace

SwitchingSequence SwitchingSequence::transmit(const SequencerSettings &settings)
{
    SwitchingSequence sequence;
    sequence.direction = Direction::Transmit;
    // The first step is OUT-1 at 0 ms. txDelay[k] is the delay before OUT-(k+2), so OUT-2 reads
    // txDelay[0]. Each step's at adds its delay to the previous step's at.
    sequence.steps.append({1, 0, 0, settings.feedback[0]});
    for (int output = 2; output <= activeOutputCount(settings); ++output) {
        const int delay = milliseconds(settings.txDelay[output - 2]);
        sequence.steps.append(
            {output, delay, sequence.steps.last().at + delay, settings.feedback[output - 1]});
    }
    sequence.offOutputs = offOutputsOf(settings);
    return sequence;
}

SwitchingSequence SwitchingSequence::receive(const SequencerSettings &settings)
{
    SwitchingSequence sequence;
    sequence.direction = Direction::Receive;
    const int last = activeOutputCount(settings);
    // RX starts from the last active output and walks back down to OUT-1. rxDelay[output - 1] is
    // the delay before that output switches, after the output above it.
    sequence.steps.append({last, 0, 0, settings.feedback[last - 1]});
    for (int output = last - 1; output >= 1; --output) {
        const int delay = milliseconds(settings.rxDelay[output - 1]);
        sequence.steps.append(
            {output, delay, sequence.steps.last().at + delay, settings.feedback[output - 1]});
    }
    sequence.offOutputs = offOutputsOf(settings);
    return sequence;
}

QString SwitchingSequence::title() const
{
    return direction == Direction::Transmit ? QStringLiteral("TX sequence (PTT keyed)")
                                            : QStringLiteral("RX sequence (PTT released)");
}

QString SwitchingSequence::heading() const
{
    return QStringLiteral("%1: %2 ms in all").arg(title()).arg(total());
}

QList<int> SwitchingSequence::feedbackOutputs() const
{
    QList<int> outputs;
    for (const Step &step : steps) {
        if (step.feedback)
            outputs << step.output;
    }
    return outputs;
}

QString SwitchingSequence::textChart(TimeLine timeLine) const
{
    const int all = total();
    QStringList lines;
    lines << heading();
    for (const Step &step : steps) {
        // The switch time is scaled onto columns 0..TextWidth - 1 and rounded to the nearest
        // column by adding half of all. For example, 60 of 120 ms gives (60*39 + 60)/120 = 20. A
        // total of 0 puts every mark at column 0 and avoids dividing by zero.
        const int column = all > 0 ? (step.at * (TextWidth - 1) + all / 2) / all : 0;
        // The first step's delay of 0 leaves its delay column blank. Both time columns are
        // right-aligned in 8 characters.
        const QString delay = step.delay > 0 ? QStringLiteral("+%1 ms").arg(step.delay) : QString();
        const QString times = QStringLiteral("  OUT-%1 %2 %3")
                                  .arg(step.output)
                                  .arg(delay, 8)
                                  .arg(QStringLiteral("%1 ms").arg(step.at), 8);
        if (timeLine == TimeLine::Omitted)
            lines << times;
        else
            lines << times + QLatin1String(" |") + timeLineText(direction, column);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString SwitchingSequence::textCharts(const SequencerSettings &settings)
{
    // Both charts are drawn with their time lines, separated by a blank line, and followed by the
    // legend for "_" and "#".
    return transmit(settings).textChart() + QLatin1Char('\n') + receive(settings).textChart() +
           QStringLiteral("\n  _ resting (receive state)   # switched\n");
}

QString SwitchingSequence::description(const SequencerSettings &settings)
{
    const SwitchingSequence tx = transmit(settings);
    QString notes;
    // The wording follows the count: one output "is OFF and never switches", several "are OFF and
    // never switch".
    if (!tx.offOutputs.isEmpty())
        notes += QStringLiteral("  %1 %2 OFF and never switch%3.\n")
                     .arg(outputList(tx.offOutputs),
                          tx.offOutputs.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                          tx.offOutputs.size() == 1 ? QStringLiteral("es") : QString());
    // Feedback outputs are taken from the TX sequence only.
    const QList<int> checked = tx.feedbackOutputs();
    if (!checked.isEmpty())
        notes += QStringLiteral("  Output feedback on %1: the sequencer waits up to %2 ms for "
                                "%3 to switch before the next output.\n")
                     .arg(outputList(checked))
                     .arg(FeedbackWaitLimit)
                     .arg(checked.size() == 1 ? QStringLiteral("it") : QStringLiteral("each"));
    const QString text = tx.textChart(TimeLine::Omitted) + QLatin1Char('\n') +
                         receive(settings).textChart(TimeLine::Omitted);
    // The notes follow the charts after a blank line, and only when there are any.
    return notes.isEmpty() ? text : text + QLatin1Char('\n') + notes;
}
