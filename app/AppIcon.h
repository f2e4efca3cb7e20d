// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn here: six outputs switching in turn.
namespace AppIcon {
QPixmap pixmap(int size);
QIcon icon();
} // namespace AppIcon
