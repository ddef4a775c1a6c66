#pragma once
// The logging category of the Enchant provider, "lw.enchant". Silent by default: with
// QT_LOGGING_RULES="lw.*=true" it tells at info or debug level which call it refused or ended with
// its fallback answer. Nothing here reaches the user.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEnchant)
