// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SwitchingCheck.h"

#include <algorithm>

namespace {

using Direction = SwitchingSequence::Direction;

QString timeWord(Direction direction)
{
    return direction == Direction::Transmit ? QStringLiteral("operate") : QStringLiteral("release");
}

QString directionWord(Direction direction)
{
    return direction == Direction::Transmit ? QStringLiteral("TX") : QStringLiteral("RX");
}

// Each pair of neighbouring sequence steps becomes one check step. The earlier output, its
// switching time and its feedback flag are set against the delay before the next output switches.
// A sequence of n steps gives n - 1 check steps, and a single step gives none.
void appendSteps(QList<SwitchingCheck::Step> &steps, const SwitchingSequence &sequence,
                 const StationDescription &description)
{
    for (int i = 1; i < sequence.steps.size(); ++i) {
        const SwitchingSequence::Step &before = sequence.steps[i - 1];
        const SwitchingSequence::Step &next = sequence.steps[i];
        steps.append(
            {sequence.direction, before.output, next.output, next.delay,
             SwitchingCheck::switchingTimeOf(description, sequence.direction, before.output),
             before.feedback});
    }
}

} // namespace

// output counts from 1 and is read through StationDescription::output, so it must lie in
// 1..OutputCount.
std::optional<int> SwitchingCheck::switchingTimeOf(const StationDescription &description,
                                                   Direction direction, int output)
{
    const StationDescription::Output &described = description.output(output);
    return direction == Direction::Transmit ? described.operate : described.release;
}

// For example, a 20 ms delay after a 25 ms operate time gives a margin of -5. hotSwitchLine shows
// this as "5 ms short".
std::optional<int> SwitchingCheck::Step::margin() const
{
    if (!switchingTime)
        return std::nullopt;
    return delay - *switchingTime;
}

// A step with feedback is never hot, because the sequencer waits for the output. A step without a
// switching time is not hot either, because nothing can be compared.
bool SwitchingCheck::Step::hot() const
{
    const std::optional<int> left = margin();
    return !feedback && left && *left < 0;
}

bool SwitchingCheck::Step::alarms() const
{
    // With FeedbackWaitLimit at 200, a 250 ms time with feedback alarms. Exactly 200 ms does not.
    return feedback && switchingTime && *switchingTime > SwitchingSequence::FeedbackWaitLimit;
}

// TX steps go in before RX steps. text() relies on this to write each direction under a single
// title.
SwitchingCheck SwitchingCheck::of(const SequencerSettings &settings,
                                  const StationDescription &description)
{
    SwitchingCheck check;
    check.description = description;
    appendSteps(check.steps, SwitchingSequence::transmit(settings), description);
    appendSteps(check.steps, SwitchingSequence::receive(settings), description);
    return check;
}

SwitchingCheck SwitchingCheck::of(const SwitchingSequence &sequence,
                                  const StationDescription &description)
{
    SwitchingCheck check;
    check.description = description;
    appendSteps(check.steps, sequence, description);
    return check;
}

bool SwitchingCheck::hasHotSwitch() const
{
    return std::any_of(steps.cbegin(), steps.cend(), [](const Step &step) { return step.hot(); });
}

QStringList SwitchingCheck::hotSwitches() const
{
    QStringList lines;
    for (const Step &step : steps) {
        if (step.hot())
            lines << directionWord(step.direction) + QStringLiteral(": ") + hotSwitchLine(step);
    }
    return lines;
}

// Only hot steps come here, and they always have both a switching time and a margin. The margin is
// negated so the shortfall reads as a positive number.
QString SwitchingCheck::hotSwitchLine(const Step &step) const
{
    return QStringLiteral("%1 needs %2 ms; %3 switches %4 ms after it: %5 ms short")
        .arg(description.outputName(step.output))
        .arg(*step.switchingTime)
        .arg(description.outputName(step.next))
        .arg(step.delay)
        .arg(-*step.margin());
}

// The cases are tried in order. A missing time ends the line early. An alarm wins over plain
// feedback. Only a step without feedback can end in "hot switch".
QString SwitchingCheck::stepLine(const Step &step) const
{
    QString line = QStringLiteral("%1 -> %2: %3 ms after it")
                       .arg(description.outputName(step.output), description.outputName(step.next))
                       .arg(step.delay);
    const QString word = timeWord(step.direction);
    if (!step.switchingTime)
        return line + QStringLiteral("; no %1 time given for OUT-%2: not checked")
                          .arg(word)
                          .arg(step.output);
    line += QStringLiteral("; %1 %2 ms; margin %3 ms")
                .arg(word)
                .arg(*step.switchingTime)
                .arg(*step.margin());
    if (step.alarms())
        return line + QStringLiteral("; output feedback on: the sequencer waits for it, but "
                                     "only %1 ms, so the feedback alarm would sound")
                          .arg(SwitchingSequence::FeedbackWaitLimit);
    if (step.feedback)
        return line + QStringLiteral("; output feedback on: the sequencer waits for it");
    return step.hot() ? line + QStringLiteral(": hot switch") : line;
}

QString SwitchingCheck::text() const
{
    QString text;
    std::optional<Direction> shown;
    for (const Step &step : steps) {
        // A title is written each time the direction differs from the previous step's, with a
        // blank line before every title but the first. A default SwitchingSequence with only its
        // direction set is enough to produce that title.
        if (shown != step.direction) {
            if (shown)
                text += QLatin1Char('\n');
            SwitchingSequence sequence;
            sequence.direction = step.direction;
            text += sequence.title() + QLatin1Char('\n');
            shown = step.direction;
        }
        text += QStringLiteral("  ") + stepLine(step) + QLatin1Char('\n');
    }
    const QStringList hot = hotSwitches();
    // The hot-switch summary follows all the steps. When there are none, one closing sentence
    // stands in its place.
    if (hot.isEmpty())
        return text + QStringLiteral("\nNo hot switch.\n");
    text += QStringLiteral("\nHot switches:\n");
    for (const QString &line : hot)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    return text;
}
