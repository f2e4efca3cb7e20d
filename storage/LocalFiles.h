// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Files the user names, read and written with every error checked, and with
// the name's bytes kept as given: a byte that is not part of UTF-8 travels
// in a QString as the lone surrogate U+DC80 + byte, so "station-\xe9.trseq"
// is read and written under its own name (PrintableText shows it as \xe9).
// One back end a system: LocalFiles_posix.cpp, LocalFiles_windows.cpp.
namespace LocalFiles {

// A name from the command line or the system, every byte kept.
QString fromLocalName(const QByteArray &name);
// The bytes of a name made by fromLocalName, or of any other text as UTF-8.
QByteArray toLocalName(const QString &name);

// At most limit bytes of a regular file. Anything else (a named pipe, a
// device, a folder) is refused before it is opened, so nothing waits on a
// writer that never comes and no serial device sees its control lines move. On failure, error says
// why (without the name).
bool readRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error);

// readRegularFile for a file of this program's own folder: a symbolic link,
// whatever it points at, is refused as anything else that is not a regular
// file is, and nothing but a regular file is ever opened.
bool readOwnRegularFile(const QString &name, qint64 limit, QByteArray *contents, QString *error);

// Replaces the regular file, or creates it, with the whole of bytes, or
// leaves it as it was: every write, the flush to the disk and the rename are
// checked. Anything there that is not a regular file (a device, a named pipe,
// a folder) is refused and never replaced; a symbolic link stays and its
// target is replaced.
bool replaceRegularFile(const QString &name, const QByteArray &bytes, QString *error);

// Creates the file with the whole of bytes, checked as replaceRegularFile
// is, or leaves nothing: a name that is taken, even by another program at
// the same moment, is never replaced, and *taken says so.
bool createRegularFile(const QString &name, const QByteArray &bytes, bool *taken, QString *error);

// Why replaceRegularFile would refuse what is there now (not a regular
// file), or nothing: for a check before the bytes are at hand.
QString whyNotReplaceable(const QString &name);

} // namespace LocalFiles
