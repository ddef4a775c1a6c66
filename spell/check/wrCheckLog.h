#pragma once
// The logging category of the check session, "lw.spell.check". Silent by default: with
// QT_LOGGING_RULES="lw.*=true" it tells at info or debug level which dictionary a session left out
// and why. Nothing here reaches the user.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSpellCheck)
