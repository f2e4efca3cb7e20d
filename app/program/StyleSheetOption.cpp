// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/StyleSheetOption.h"

#include "protocol/PrintableText.h"

#include <QFileInfo>

namespace StyleSheetOption {

namespace {

const QString Option = QStringLiteral("-stylesheet");

// Qt reads "--name" as "-name".
QString singleDashed(const QString &argument)
{
    return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

} // namespace

QStringList files(const QStringList &arguments)
{
    QStringList found;
    // The loop starts at 1 to skip the program's name. The spaced form takes the next argument
    // whatever it is, and ++i skips it. A trailing "-stylesheet" with nothing after it names no
    // file. For example, {prog, "--stylesheet=a.qss", "-stylesheet", "b.qss"} gives {"a.qss",
    // "b.qss"}.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString argument = singleDashed(arguments[i]);
        if (argument == Option && i + 1 < arguments.size())
            found << arguments[++i];
        else if (argument.startsWith(Option + QLatin1Char('=')))
            found << argument.mid(Option.size() + 1);
    }
    return found;
}

// The checks run in order: exists, regular file, size. Directories, devices and pipes fail the
// isFile check. With SizeLimit at 1024 * 1024, the message reads "larger than 1024 KiB".
QString problem(const QString &file)
{
    const QFileInfo info(file);
    const QString shown = PrintableText::fromText(file);
    if (!info.exists())
        return QStringLiteral("the style sheet %1 does not exist").arg(shown);
    if (!info.isFile())
        return QStringLiteral("the style sheet %1 is not a regular file").arg(shown);
    if (info.size() > SizeLimit)
        return QStringLiteral("the style sheet %1 is larger than %2 KiB")
            .arg(shown)
            .arg(SizeLimit / 1024);
    return QString();
}

} // namespace StyleSheetOption
