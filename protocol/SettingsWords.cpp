// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsWords.h"

namespace SettingsWords {

// Names each output setting with its short word. Off leaves the switch and reaches the final
// return, so any value the switch does not list also reads "OFF".
QString outputText(SequencerSettings::Output output)
{
    switch (output) {
    case SequencerSettings::Output::NormallyOpen:
        return QStringLiteral("N.O.");
    case SequencerSettings::Output::NormallyClosed:
        return QStringLiteral("N.C.");
    case SequencerSettings::Output::Off:
        break;
    }
    return QStringLiteral("OFF");
}

QString delayText(int index)
{
    // index goes straight into the DelayMilliseconds table, so it must lie in 0..ListLength - 1.
    return QString::number(SequencerSettings::DelayMilliseconds[index]) + QLatin1String(" ms");
}

// Half minutes as the list shows them: "1.5 min" is still singular, "2 mins" is not.
QString timeoutText(int index)
{
    // The timeout is counted in half minutes, and any seconds past a multiple of 30 are dropped.
    // For example, 90 s gives 3, which is odd, so the text is "1.5", and 3 < 4 gives " min". 120 s
    // gives 4, so "2 mins".
    const int halfMinutes = SequencerSettings::timeoutSeconds(index) / 30;
    const QString number = halfMinutes % 2 == 0 ? QString::number(halfMinutes / 2)
                                                : QStringLiteral("%1.5").arg(halfMinutes / 2);
    return number + (halfMinutes < 4 ? QLatin1String(" min") : QLatin1String(" mins"));
}

QStringList delayTexts()
{
    QStringList texts;
    // The list follows indexes 0..ListLength - 1 in order, so a text's position is the index the
    // setting stores.
    for (int index = 0; index < SequencerSettings::ListLength; ++index)
        texts << delayText(index);
    return texts;
}

QStringList timeoutTexts()
{
    QStringList texts;
    for (int index = 0; index < SequencerSettings::ListLength; ++index)
        texts << timeoutText(index);
    return texts;
}

} // namespace SettingsWords
