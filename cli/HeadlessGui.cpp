// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessGui.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt notes on standard error that there is no runtime folder, which drawing
// to a file never needs; standard error is for the program's own words.
void dropRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, message);
}

} // namespace

// Qt's offscreen platform draws into memory with the system's fonts.
void HeadlessGui::choosePlatform()
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(dropRuntimeFolderNote);
}
