// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FirmwareModel.h"

#include "protocol/ImageLayout.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"

#include <QRandomGenerator>

#include <cctype>

namespace {

QByteArray stripLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

QByteArray floodBytes()
{
    QByteArray bytes(FirmwareModel::FloodSize, Qt::Uninitialized);
    QRandomGenerator random(0x5eed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    // Make sure the awkward bytes are there whatever the generator gives.
    bytes[0] = '\0';
    bytes[1] = char(0xFF);
    return bytes;
}

// 32 bytes that look nothing like hex digits, control bytes included.
QByteArray garbageImage()
{
    QByteArray bytes(ImageLayout::TextLength, 'Z');
    bytes[1] = '?';
    bytes[5] = '\0';
    bytes[9] = char(0xFF);
    bytes[13] = '\x1b';
    bytes[20] = ' ';
    return bytes;
}

} // namespace

FirmwareModel::FirmwareModel()
    : m_image(SettingsImage::DefaultImageText.toLatin1()),
      // Cut right after the image: the line feed and the CR before it lost.
      m_truncatedLength(SettingsFrames::ImageOffsetInResponse + ImageLayout::TextLength)
{
}

bool FirmwareModel::isImage(const QByteArray &image)
{
    if (image.size() != ImageLayout::TextLength)
        return false;
    for (const char c : image) {
        if (!std::isxdigit(uchar(c)))
            return false;
    }
    return true;
}

bool FirmwareModel::setImage(const QByteArray &image)
{
    if (!isImage(image))
        return false;
    m_image = image.toUpper();
    return true;
}

FirmwareModel::Reaction FirmwareModel::react(const QByteArray &line, int lineNumber)
{
    if (m_fault == SequencerFault::HangUp && lineNumber >= m_hangUpAfterLines)
        return Reaction::HangUp;
    if (m_fault == SequencerFault::Silent)
        return Reaction::Nothing;
    const QByteArray content = stripLineEnd(line);
    if (content == stripLineEnd(SettingsFrames::SettingsRequest))
        return Reaction::Answer;
    if (content.startsWith('U'))
        storeFrame(content);
    return Reaction::Nothing;
}

int FirmwareModel::answerDelay() const
{
    return m_fault == SequencerFault::Late ? m_lateDelay : 0;
}

QByteArray FirmwareModel::answer() const
{
    return m_fault == SequencerFault::Flood ? floodBytes() : settingsResponse();
}

QByteArray FirmwareModel::settingsResponse() const
{
    QByteArray image = m_image;
    if (m_fault == SequencerFault::LowercaseEcho)
        image = image.toLower();
    if (m_fault == SequencerFault::Garbage)
        image = garbageImage();
    QByteArray response = ResponseLead + m_firmware + image + "\r\n";
    if (m_fault == SequencerFault::Truncated)
        response.truncate(m_truncatedLength);
    // The line feed that ends the answer, at position 37 when the firmware
    // text has its two characters.
    if (m_fault == SequencerFault::WrongTerminator)
        response.back() = '\r';
    return response;
}

// A frame whose checksum is right, whatever its line end; the image is
// kept in uppercase, as the firmware reports it.
void FirmwareModel::storeFrame(const QByteArray &content)
{
    if (m_fault == SequencerFault::IgnoreWrites)
        return;
    const QByteArray image =
        content.mid(SettingsFrames::ImageOffsetInFrame, ImageLayout::TextLength);
    if (!isImage(image) || stripLineEnd(SettingsFrames::buildWriteFrame(image)) != content)
        return;
    m_image = image.toUpper();
}
