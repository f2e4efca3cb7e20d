// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessGui.h"

#include <QByteArray>
#include <QtGlobal>

// Qt's offscreen platform draws into memory with the system's fonts.
void HeadlessGui::selectDisplaylessPlatform()
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}
