// SPDX-License-Identifier: GPL-3.0-or-later
// The locale's paper by the user's country, where the C library does not
// say it.
#include "render/StationSheet.h"

#include <QLocale>

namespace StationSheet {

Paper defaultPaper()
{
    return paperOfTerritory(QLocale().territory());
}

} // namespace StationSheet
