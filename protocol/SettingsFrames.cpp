#include "SettingsFrames.h"

#include "HexText.h"
#include "SettingsImage.h"

namespace SettingsFrames {

namespace {

int checksumCode(char c)
{
    const int value = HexText::digitValue(uchar(c));
    if (value < 0)
        return uchar(c);
    return value + 48 + (uchar(c) > '9' ? 7 : 0);
}

bool isListPosition(const QByteArray &image, int byte)
{
    const int value = HexText::byteValue(QByteArrayView(image).sliced(2 * (byte - 1), 2));
    return value >= 0 && value < SettingsImage::ListLength;
}

} // namespace

QByteArray frameChecksum(const QByteArray &imageText)
{
    int sum = 0;
    for (const char c : imageText)
        sum += checksumCode(c);
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

QByteArray buildWriteFrame(const QByteArray &imageText)
{
    return 'U' + imageText + frameChecksum(imageText) + "\r\n";
}

bool isValidForReading(const QByteArray &response)
{
    return response.size() > ResponseLineFeedIndex && response.at(ResponseLineFeedIndex) == '\n';
}

bool isSoundForApplying(const QByteArray &response)
{
    if (!isValidForReading(response))
        return false;
    const QByteArray image = imageText(response);
    for (const char c : image) {
        if (HexText::digitValue(uchar(c)) < 0)
            return false;
    }
    for (int byte = 2; byte <= 11; ++byte) {
        if (!isListPosition(image, byte))
            return false;
    }
    return isListPosition(image, 16);
}

QString firmwareText(const QByteArray &response)
{
    return QString::fromLatin1(response.mid(1, 2));
}

QByteArray imageText(const QByteArray &response)
{
    return response.mid(ImageOffsetInResponse, SettingsImage::TextLength);
}

bool isWriteConfirmed(const QByteArray &frame, const QByteArray &response)
{
    constexpr int length = SettingsImage::TextLength;
    if (response.size() < ImageOffsetInResponse + length ||
        frame.size() < ImageOffsetInFrame + length)
        return false;
    return QByteArrayView(frame).sliced(ImageOffsetInFrame, length) ==
           QByteArrayView(response).sliced(ImageOffsetInResponse, length);
}

} // namespace SettingsFrames
