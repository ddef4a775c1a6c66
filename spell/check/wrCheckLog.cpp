#include "wrCheckLog.h"

Q_LOGGING_CATEGORY(lcSpellCheck, "lw.spell.check", QtWarningMsg)
