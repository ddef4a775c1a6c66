#pragma once
// A private home for a test: a temporary folder whose "data" and "config" folders stand as
// XDG_DATA_HOME and XDG_CONFIG_HOME while the object lives, so nothing the test runs reads or
// writes the user's own folders. The previous values come back when it is destroyed, also after
// a failed assertion. A whole desktop also hides the system's data and configuration folders
// (XDG_DATA_DIRS and XDG_CONFIG_DIRS name a missing folder, XDG_CURRENT_DESKTOP is unset), so
// that only what the test writes below Path() is found.
//
// Failure: IsValid() is false when the temporary folder could not be made; the variables are
// set all the same (to folders below an empty path), so a test must assert IsValid() first.

#include "env_guard.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

enum class TTempHomeScope { HomesOnly, WholeDesktop };

class TTempHome {
public:
  explicit TTempHome(TTempHomeScope Scope = TTempHomeScope::HomesOnly)
      : FData("XDG_DATA_HOME", DataHome().toUtf8()),
        FConfig("XDG_CONFIG_HOME", ConfigHome().toUtf8()),
        FDataDirs("XDG_DATA_DIRS", Whole(Scope, "XDG_DATA_DIRS", Path().toUtf8() + "/none")),
        FConfigDirs("XDG_CONFIG_DIRS", Whole(Scope, "XDG_CONFIG_DIRS", Path().toUtf8() + "/none")),
        FDesktop("XDG_CURRENT_DESKTOP", Whole(Scope, "XDG_CURRENT_DESKTOP", std::nullopt))
  {
  }
  TTempHome(const TTempHome &) = delete;
  TTempHome &operator=(const TTempHome &) = delete;

  bool IsValid() const { return FDir.isValid(); }
  QString Path() const { return FDir.path(); }
  // The folders the variables name; neither is created.
  QString DataHome() const { return Path() + QStringLiteral("/data"); }
  QString ConfigHome() const { return Path() + QStringLiteral("/config"); }

  // The current environment with the same folders, for a child process.
  QProcessEnvironment Environment() const
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
    return env;
  }

private:
  // Value for a whole desktop; otherwise the variable keeps what it has.
  static std::optional<QByteArray> Whole(TTempHomeScope Scope, const char *Name,
                                         std::optional<QByteArray> Value)
  {
    if (Scope == TTempHomeScope::WholeDesktop)
      return Value;
    return qEnvironmentVariableIsSet(Name) ? std::optional(qgetenv(Name)) : std::nullopt;
  }

  QTemporaryDir FDir; // first: the guards below name folders inside it
  TEnvGuard FData, FConfig, FDataDirs, FConfigDirs, FDesktop;
};
