// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/StationDescription.h"

#include "protocol/PrintableText.h"

QString StationDescription::outputName(int number) const
{
    // number counts from 1. output() subtracts one, so number must lie in 1..OutputCount.
    const QString name = QStringLiteral("OUT-%1").arg(number);
    const QString &drives = output(number).drives;
    return drives.isEmpty() ? name : name + QLatin1Char(' ') + PrintableText::fromText(drives);
}

// The checks run in this order, and the first failure is the only one reported. An over-long text
// that also holds "#" reports only its length. Length counts QString code units.
QString StationDescription::whyNotText(const QString &text, int maxLength)
{
    if (text.size() > maxLength)
        return QStringLiteral("longer than %1 characters").arg(maxLength);
    if (PrintableText::containsControl(text))
        return QStringLiteral("holds a control character");
    if (text.contains(QLatin1Char('#')))
        return QStringLiteral("holds \"#\", which starts a comment");
    return QString();
}
