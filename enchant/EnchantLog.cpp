#include "EnchantLog.h"

Q_LOGGING_CATEGORY(lcEnchant, "lw.enchant", QtWarningMsg)
