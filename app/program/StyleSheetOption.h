// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

// Qt's own -stylesheet FILE option, checked before Qt reads the file: Qt
// reads it to its end, so a device such as /dev/zero, a named pipe or a huge
// file would fill memory or hang the start. Only a regular file within the
// size limit is left for Qt to read, so ordinary style sheets (and their
// relative URLs) keep working.
namespace StyleSheetOption {

// Far more than any style sheet needs.
inline constexpr qint64 SizeLimit = 1024 * 1024;

// The files that the arguments name as a style sheet, in each form Qt takes:
// -stylesheet FILE, --stylesheet FILE, -stylesheet=FILE, --stylesheet=FILE.
QStringList files(const QStringList &arguments);

// Empty when Qt may read the file; otherwise why not, in one line, the name
// shown escaped.
QString problem(const QString &file);

} // namespace StyleSheetOption
