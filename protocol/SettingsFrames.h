// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The lines exchanged with the sequencer. The line carries bytes, so frames
// and responses are byte arrays; every test here is safe on any bytes.
namespace SettingsFrames {

inline const QByteArray SettingsRequest = QByteArrayLiteral("S\r\n");
inline const QByteArray RCommand = QByteArrayLiteral("R\r\n");

inline constexpr int WriteFrameLength = 37;

// Where the image text sits: after the "U" of a write frame, and after the
// lead character and the two firmware characters of a settings response.
inline constexpr int ImageOffsetInFrame = 1;
inline constexpr int ImageOffsetInResponse = 3;
// The settings response's line feed is its 37th character.
inline constexpr int ResponseLineFeedIndex = 36;

// "U", the 32-digit image text, two checksum digits, CR, LF.
QByteArray buildWriteFrame(const QByteArray &imageText);

// Sum of the digit codes (value + 48, + 7 above "9") modulo 256, as two
// uppercase hex digits. Characters that are not hex digits add their code.
QByteArray frameChecksum(const QByteArray &imageText);

// A response is taken for reading when its 37th character is a line feed.
bool isValidForReading(const QByteArray &response);

// Valid for reading, and its image is one the window can show: 32 hex digits
// whose delay indexes (bytes 2..11) are 0..19, and so is the timeout index
// (byte 16) while the timeout tone is on; with the tone off the window and
// the sequencer leave that byte unused.
bool isSoundForApplying(const QByteArray &response);

// Characters 2 and 3 of the response, one character per byte.
QString firmwareText(const QByteArray &response);

// Characters 4 to 35 of the response.
QByteArray imageText(const QByteArray &response);

// Frame characters 2..33 equal response characters 4..35, case-sensitively.
bool isWriteConfirmed(const QByteArray &frame, const QByteArray &response);

} // namespace SettingsFrames
