/*
 * Defines the trseq.serial category; its debug traces stay off until enabled through Qt logging
 * rules.
 */
#include "transfer/SerialLog.h"

Q_LOGGING_CATEGORY(lcSerial, "trseq.serial", QtWarningMsg)
