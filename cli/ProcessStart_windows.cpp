// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProcessStart.h"

#include <QCoreApplication>

namespace ProcessStart {

// Windows hands the command line over in UTF-16, whole.
QStringList arguments(int, char *[])
{
    return QCoreApplication::arguments();
}

void holdClosedStandardStreams() {}

} // namespace ProcessStart
