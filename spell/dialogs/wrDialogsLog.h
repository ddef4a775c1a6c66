#pragma once
// The logging category of the spelling dialogs, "lw.spell.dialogs". Silent by default: with
// QT_LOGGING_RULES="lw.*=true" it tells at info or debug level which request of the user a dialog
// refused. Nothing here reaches the user.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSpellDialogs)
