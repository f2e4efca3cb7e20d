// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessGui.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's words on the runtime folder: missing, of another user (after su),
// with the wrong permissions, not a folder.
bool isRuntimeFolderNote(const QString &message)
{
    return message.startsWith(QLatin1String("QStandardPaths: ")) &&
           (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
            message.contains(QLatin1String("runtime directory")));
}

// What a platform says about itself as it starts (anything about the
// runtime folder, which drawing to a file never needs; a display scaling it
// could not set, as under Wine) is no concern of a console user's.
bool isPlatformNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    return isRuntimeFolderNote(message) ||
           (context.category && qstrncmp(context.category, "qt.qpa.", 7) == 0);
}

void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isPlatformNote(type, context, message))
        qtHandler(type, context, message);
}

} // namespace

void HeadlessGui::choosePlatform()
{
    selectDisplaylessPlatform();
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(dropPlatformNotes);
}
