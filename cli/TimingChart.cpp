/*
 * Lays the TX and RX sequences of sequencer settings out as text time lines. txSteps walks up from
 * OUT-1, and rxSteps walks down from the last active output. Each step's time is the previous
 * step's time plus its own delay, which is looked up in DelayMilliseconds by the index the
 * settings hold. chart scales those times onto rows of Width columns, and render joins both charts
 * with a legend.
 */
#include "TimingChart.h"

#include <QStringList>

namespace TimingChart {

namespace {

int activeOutputCount(const SequencerSettings &settings)
{
    const int firstOff = settings.firstOffOutput();
    // firstOffOutput gives 0 when no output is OFF, so all outputs are active; otherwise the
    // outputs before it are active, e.g. 4 gives OUT-1 to OUT-3.
    return firstOff == 0 ? SequencerSettings::OutputCount : firstOff - 1;
}

int milliseconds(int delayIndex)
{
    return SequencerSettings::DelayMilliseconds[delayIndex];
}

// One row per output: "_" while it rests in its receive state, "#" once it
// has switched.
QString chart(const QString &title, const QList<Step> &steps)
{
    const int total = steps.last().at;
    QStringList lines;
    lines << QStringLiteral("%1: %2 ms in all").arg(title).arg(total);
    for (const Step &step : steps) {
        // Each time is rounded to the nearest of Width - 1 columns, so the last step always shows
        // one #; e.g. at 50 of 150 ms, (50 * 39 + 75) / 150 = 13.
        const int column = total > 0 ? (step.at * (Width - 1) + total / 2) / total : 0;
        const QString delay = step.delay > 0 ? QStringLiteral("+%1 ms").arg(step.delay) : QString();
        lines << QStringLiteral("  OUT-%1 %2 %3 |%4%5")
                     .arg(step.output)
                     .arg(delay, 8)
                     .arg(QStringLiteral("%1 ms").arg(step.at), 8)
                     .arg(QString(column, QLatin1Char('_')),
                          QString(Width - column, QLatin1Char('#')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QList<Step> txSteps(const SequencerSettings &settings)
{
    QList<Step> steps{{1, 0, 0}};
    for (int output = 2; output <= activeOutputCount(settings); ++output) {
        const int delay = milliseconds(settings.txDelay[output - 2]);
        steps.append({output, delay, steps.last().at + delay});
    }
    return steps;
}

QList<Step> rxSteps(const SequencerSettings &settings)
{
    const int last = activeOutputCount(settings);
    QList<Step> steps{{last, 0, 0}};
    for (int output = last - 1; output >= 1; --output) {
        const int delay = milliseconds(settings.rxDelay[output - 1]);
        steps.append({output, delay, steps.last().at + delay});
    }
    return steps;
}

QString render(const SequencerSettings &settings)
{
    return chart(QStringLiteral("TX sequence (PTT keyed)"), txSteps(settings)) + QLatin1Char('\n') +
           chart(QStringLiteral("RX sequence (PTT released)"), rxSteps(settings)) +
           QStringLiteral("\n  _ resting (receive state)   # switched\n");
}

} // namespace TimingChart
