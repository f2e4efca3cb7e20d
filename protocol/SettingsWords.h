// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"

#include <QString>
#include <QStringList>

// How the settings read in words: the texts the window's lists show and
// the settings file and the command line use.
namespace SettingsWords {

QString outputText(SequencerSettings::Output output); // "N.O.", "N.C.", "OFF"
QString delayText(int index);                         // "20 ms" ... "1000 ms"
QString timeoutText(int index);                       // "0.5 min" ... "10 mins"

// The whole delay and timeout lists, in list order.
QStringList delayTexts();
QStringList timeoutTexts();

} // namespace SettingsWords
