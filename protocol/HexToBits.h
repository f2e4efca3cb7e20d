// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class MessageSink;

inline const QString NotHexadecimalMessage = QStringLiteral("This is not hexadecimal number");

// Turns hexadecimal text (either case) into binary digits, four per input
// digit, most significant first. At the first character that is not a hex
// digit the result is emptied and the user is told once.
QString HexToBits(const QString &hex, MessageSink &sink);
