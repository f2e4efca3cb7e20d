// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/HexToBits.h"

#include "protocol/HexText.h"
#include "protocol/MessageSink.h"

QString HexToBits(const QString &hex, MessageSink &sink)
{
    // Upper-casing first leaves a single range of letters to check.
    const QString upper = hex.toUpper();
    QString bits;
    // Four binary digits for each input character.
    bits.reserve(upper.size() * 4);
    for (const QChar c : upper) {
        // Lowercase is gone after toUpper, so this accepts 0-9 and A-F only.
        const int value = HexText::digitValue(c.unicode());
        if (value < 0) {
            // It stops at the first bad character. The user gets one message, and the result is
            // empty even if valid digits came before.
            sink.showMessage(NotHexadecimalMessage);
            return QString();
        }
        // The shifts run from 3 down to 0, most significant bit first: 'A' is 10, giving "1010".
        for (int shift = 3; shift >= 0; --shift)
            bits.append((value >> shift) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return bits;
}
