// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsFrames.h"

#include "protocol/HexText.h"
#include "protocol/SequencerSettings.h"
#include "protocol/SettingsImage.h"

namespace SettingsFrames {

namespace {

int checksumCode(char c)
{
    const int value = HexText::digitValue(uchar(c));
    if (value < 0)
        return uchar(c);
    // Hex digits count as value + 48, plus 7 above '9': '7' gives 55 and 'A' gives 10 + 48 + 7 =
    // 65, each equal to the uppercase digit's own code.
    return value + 48 + (uchar(c) > '9' ? 7 : 0);
}

} // namespace

QByteArray frameChecksum(const QByteArray &imageText)
{
    int sum = 0;
    for (const char c : imageText)
        sum += checksumCode(c);
    // A sum of 261 gives 261 % 256 = 5, written "05"; an empty text gives "00".
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

QByteArray buildWriteFrame(const QByteArray &imageText)
{
    // With a 32-digit image this is 1 + 32 + 2 + 2 = WriteFrameLength bytes.
    return 'U' + imageText + frameChecksum(imageText) + "\r\n";
}

bool isValidForReading(const QByteArray &response)
{
    // The size test comes first, so a short response is false rather than read past its end.
    return response.size() > ResponseLineFeedIndex && response.at(ResponseLineFeedIndex) == '\n';
}

bool isSoundForApplying(const QByteArray &response)
{
    return isValidForReading(response) &&
           SequencerSettings::decodeAnswer(QString::fromLatin1(imageText(response))).has_value();
}

QString firmwareText(const QByteArray &response)
{
    return QString::fromLatin1(response.mid(1, 2));
}

QByteArray imageText(const QByteArray &response)
{
    return response.mid(ImageOffsetInResponse, ImageLayout::TextLength);
}

bool isWriteConfirmed(const QByteArray &frame, const QByteArray &response)
{
    constexpr int length = ImageLayout::TextLength;
    // Both lengths are checked before sliced(), which needs its range to lie inside the data.
    if (response.size() < ImageOffsetInResponse + length ||
        frame.size() < ImageOffsetInFrame + length)
        return false;
    return QByteArrayView(frame).sliced(ImageOffsetInFrame, length) ==
           QByteArrayView(response).sliced(ImageOffsetInResponse, length);
}

} // namespace SettingsFrames
