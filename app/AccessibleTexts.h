// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a screen reader says for the main window's controls where their
// visible text alone would not tell them apart. Never shown on the window.
namespace AccessibleTexts {

// A transmit delay times the step from `from` to the next output, a
// receive delay the step back from `from + 1` to `from`.
inline QString txDelay(int from)
{
    return QStringLiteral("TX delay OUT-%1 to OUT-%2").arg(from).arg(from + 1);
}
inline QString rxDelay(int from)
{
    return QStringLiteral("RX delay OUT-%1 to OUT-%2").arg(from + 1).arg(from);
}
inline QString feedbackBox(int output)
{
    return QStringLiteral("Output feedback OUT-%1").arg(output);
}

inline const QString PttChoice = QStringLiteral("PTT input logic");
inline const QString SwitchingTones = QStringLiteral("Switching tones");
inline const QString AlarmTone = QStringLiteral("FB alarm tone");
inline const QString TimeoutTone = QStringLiteral("TX timeout tone");
inline const QString TimeoutList = QStringLiteral("Timeout delay");

inline const QString Port = QStringLiteral("Select COM Port");
inline const QString FindPort =
    QStringLiteral("Find Port: select the port of the adapter plugged in next");
inline const QString Progress = QStringLiteral("Transfer progress");
inline const QString Status = QStringLiteral("Transfer result");
inline const QString Firmware = QStringLiteral("Firmware version");

} // namespace AccessibleTexts
