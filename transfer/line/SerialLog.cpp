// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/SerialLog.h"

// Warnings and above show by default; the byte trace needs a logging rule.
Q_LOGGING_CATEGORY(lcSerial, "trseq.serial", QtWarningMsg)
