#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "lw.app", QtWarningMsg)
