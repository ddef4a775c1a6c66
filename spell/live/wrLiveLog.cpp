#include "wrLiveLog.h"

Q_LOGGING_CATEGORY(lcSpellLive, "lw.spell.live", QtWarningMsg)
