// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Texts from outside the program (device names, file names, settings files,
// bytes from the line) in a form that can be shown or logged on one line
// without being taken apart: CR and LF as \r and \n, the backslash doubled,
// every other control character as \xHH, and characters that show nothing
// (a byte order mark, a zero-width space, a direction mark) as \uHHHH.
namespace PrintableText {

bool isControl(char32_t c);
bool containsControl(const QString &text);

// Keeps every visible character, non-ASCII ones included. A byte of a name
// that was not UTF-8 (see LocalFiles) is shown as \xHH.
QString fromText(const QString &text);

// Control and invisible characters escaped as fromText does, everything
// else kept as it is, backslashes included: for a composed message whose quoted parts may be
// escaped already, so that escaping it again changes nothing.
QString withControlsEscaped(const QString &text);

// fromText of at most the first maxLength characters, "..." marking the cut.
QString excerpt(const QString &text, int maxLength);

// Bytes from the line: anything outside printable ASCII as \xHH.
QString fromBytes(const QByteArray &bytes);

// The sequencer's firmware version, one character a byte (Latin-1), shown as
// it came: a backslash stays one backslash and a Latin-1 letter stays the
// letter; only control characters and those that show nothing are escaped.
// Two characters leave no room for an escape to be mistaken for the text.
QString fromFirmware(const QByteArray &bytes);

} // namespace PrintableText
