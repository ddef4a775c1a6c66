#pragma once
// The logging category of live spelling, "lw.spell.live". Silent by default: with
// QT_LOGGING_RULES="lw.*=true" it tells at info or debug level where an underline was placed
// without measuring it. Nothing here reaches the user.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSpellLive)
