#pragma once
// The logging category of the main window, "lw.app". Silent by default: with
// QT_LOGGING_RULES="lw.*=true" it tells at info or debug level which request the window dropped.
// Nothing here reaches the user.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
