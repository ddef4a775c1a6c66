#include "wrDialogsLog.h"

Q_LOGGING_CATEGORY(lcSpellDialogs, "lw.spell.dialogs", QtWarningMsg)
