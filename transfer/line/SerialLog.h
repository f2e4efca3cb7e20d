// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Every byte the serial adapter sends and receives, timed from the open.
// Off unless turned on, e.g. QT_LOGGING_RULES="trseq.serial.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSerial)
