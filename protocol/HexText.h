// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Strict hexadecimal helpers shared by the image and frame code: no signs,
// no spaces, no prefixes, either case.
namespace HexText {

inline int digitValue(uint c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    return -1;
}

// Value of exactly two hex digits, or -1.
inline int byteValue(QStringView text)
{
    if (text.size() != 2)
        return -1;
    const int high = digitValue(text.at(0).unicode());
    const int low = digitValue(text.at(1).unicode());
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

inline int byteValue(QByteArrayView text)
{
    if (text.size() != 2)
        return -1;
    const int high = digitValue(uchar(text.at(0)));
    const int low = digitValue(uchar(text.at(1)));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace HexText
