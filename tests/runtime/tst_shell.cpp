// The shell's "open" on this desktop: the XDG folders it searches, desktop entries and their
// command lines, default applications and what "open" starts, over a private desktop.
#include "print_qstring.h"
#include "rtShell.h"
#include "temp_home.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A desktop of its own: nothing of the system's data or configuration folders is found, and
// launches are recorded instead of started.
class ShellTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Home.IsValid());
    ASSERT_TRUE(QDir().mkpath(Apps()));
    ASSERT_TRUE(QDir().mkpath(Home.ConfigHome()));
    FOldLauncher = SetShellLauncher([this](const TShellLaunch &l) {
      Launches.push_back(l);
      return true;
    });
  }
  void TearDown() override { SetShellLauncher(FOldLauncher); }

  QString Apps() const { return Home.DataHome() + QStringLiteral("/applications"); }
  // Writes a desktop entry below Folder (the user's applications by default).
  void Entry(const QString &Relative, const QByteArray &Body, const QString &Folder = QString())
  {
    const QString path = (Folder.isEmpty() ? Apps() : Folder) + QLatin1Char('/') + Relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    WriteFile(path, "[Desktop Entry]\n" + Body);
  }
  void App(const QString &Id, const QByteArray &Exec)
  {
    Entry(Id, "Type=Application\nName=" + Id.toUtf8() + "\nExec=" + Exec + "\n");
  }

  TTempHome Home{TTempHomeScope::WholeDesktop};
  std::vector<TShellLaunch> Launches;

private:
  TShellLauncher FOldLauncher;
};

} // namespace

// The XDG rules: a relative or empty variable is ignored (the folder would move with the working
// folder), relative entries of a list are dropped, trailing slashes go.
TEST(XdgFolders, RelativeAndEmptyVariablesAreIgnored)
{
  using TValue = std::optional<QByteArray>;
  const QStringList dataDefault{"/usr/local/share", "/usr/share"}, configDefault{"/etc/xdg"};
  const struct {
    const char *name;
    TValue home, dataHome, configHome, dataDirs, configDirs;
    QString data, config;
    QStringList dataList, configList;
  } rows[] = {
      {"unset",
       "/home/t",
       {},
       {},
       {},
       {},
       "/home/t/.local/share",
       "/home/t/.config",
       dataDefault,
       configDefault},
      {"empty", "/home/t", "", "", "", "", "/home/t/.local/share", "/home/t/.config", dataDefault,
       configDefault},
      {"relative", "/home/t", "rel/d", "./c", "rel:share", "xdg", "/home/t/.local/share",
       "/home/t/.config", dataDefault, configDefault},
      {"absolute",
       "/home/t",
       "/abs/d/",
       "/abs/c//",
       "/a/:rel:/b",
       "rel:/x/",
       "/abs/d",
       "/abs/c",
       {"/a", "/b"},
       {"/x"}},
      {"home with a slash",
       "/home/t/",
       {},
       "",
       "/",
       "::",
       "/home/t/.local/share",
       "/home/t/.config",
       {"/"},
       configDefault},
      {"no home", "", "rel", {}, {}, {}, "", "", dataDefault, configDefault},
      {"no home, absolute",
       {},
       "/abs/d",
       "/abs/c",
       {},
       {},
       "/abs/d",
       "/abs/c",
       dataDefault,
       configDefault},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    const TEnvGuard home("HOME", r.home), data("XDG_DATA_HOME", r.dataHome),
        config("XDG_CONFIG_HOME", r.configHome), dataDirs("XDG_DATA_DIRS", r.dataDirs),
        configDirs("XDG_CONFIG_DIRS", r.configDirs), desktop("XDG_CURRENT_DESKTOP", {});
    EXPECT_EQ(XdgDataHome(), r.data);
    EXPECT_EQ(XdgConfigHome(), r.config);
    EXPECT_EQ(XdgDataDirs(), r.dataList);
    EXPECT_EQ(XdgConfigDirs(), r.configList);
    // The searches start there; without a home only the system folders are searched.
    QStringList apps;
    for (const QString &d : (r.data.isEmpty() ? QStringList() : QStringList{r.data}) + r.dataList)
      apps << d + "/applications";
    EXPECT_EQ(XdgApplicationDirs(), apps);
    const QString firstList =
        (r.config.isEmpty() ? r.configList.first() : r.config) + "/mimeapps.list";
    EXPECT_EQ(XdgMimeAppsListFiles().value(0), firstList);
  }
}

TEST(DesktopExec, SplitsLikeTheDesktopEntrySpecification)
{
  const struct {
    const char *exec;
    QStringList args;
  } cases[] = {
      {"gedit %U", {"gedit"}},
      {"/usr/bin/app --new-window %f", {"/usr/bin/app", "--new-window"}},
      {"app --file=%f --name=%c", {"app", "--file=", "--name="}}, // codes inside an argument
      {"app 100%% done", {"app", "100%", "done"}},
      {"\"/opt/My App/run\" \"two words\" %F", {"/opt/My App/run", "two words"}},
      {"app \"quote \\\" inside\" \"back\\\\slash\"", {"app", "quote \" inside", "back\\slash"}},
      {"app \"\"", {"app", ""}},                   // an empty quoted argument stays
      {"  app\t\t-x   -y  ", {"app", "-x", "-y"}}, // runs of blanks and tabs separate
      {"", {}},
      {"%U", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.exec);
    EXPECT_EQ(SplitDesktopExec(QString::fromUtf8(c.exec)), c.args);
  }
}

TEST_F(ShellTest, DesktopEntriesAreUsableOnlyWhenTheyCanRunHere)
{
  Entry("ok.desktop", "Type=Application\nName=Ok\nExec=/bin/echo ok %u\nTerminal=true\n");
  // Type defaults to Application; "\s" is a space inside the quoted argument.
  Entry("escaped.desktop", "Name=Esc\nExec=/bin/echo \"a\\sb\"\n");
  Entry("hidden.desktop", "Type=Application\nExec=/bin/echo\nHidden=true\n");
  Entry("link.desktop", "Type=Link\nExec=/bin/echo\n");
  Entry("gone.desktop", "Type=Application\nExec=/no/such/program\n");
  Entry("tryexec.desktop", "Type=Application\nExec=/bin/echo\nTryExec=/no/such/program\n");
  Entry("noexec.desktop", "Type=Application\nName=Nothing\n");
  Entry("vendor/app.desktop", "Type=Application\nName=Nested\nExec=/bin/echo nested\n");
  Entry("other.desktop", "[Other Group]\nExec=/no/such/program\n[Desktop Entry]\nExec=/bin/true\n");
  const struct {
    const char *id;
    bool found, usable;
    QStringList exec;
  } cases[] = {
      {"ok.desktop", true, true, {"/bin/echo", "ok"}},
      {"escaped.desktop", true, true, {"/bin/echo", "a b"}},
      {"hidden.desktop", true, false, {"/bin/echo"}},
      {"link.desktop", true, false, {"/bin/echo"}},
      {"gone.desktop", true, false, {"/no/such/program"}},
      {"tryexec.desktop", true, false, {"/bin/echo"}},
      {"noexec.desktop", true, false, {}},
      {"vendor-app.desktop", true, true, {"/bin/echo", "nested"}}, // "-" also finds "/"
      {"other.desktop", true, true, {"/bin/true"}},                // only its own group counts
      {"vendor/app.desktop", false, false, {}},                    // an id has no folders
      {"missing.desktop", false, false, {}},
      {"", false, false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    const TDesktopEntry e = FindDesktopEntry(QString::fromUtf8(c.id));
    EXPECT_EQ(e.Id, QString::fromUtf8(c.id));
    EXPECT_EQ(!e.FilePath.isEmpty(), c.found);
    EXPECT_EQ(e.Usable, c.usable);
    EXPECT_EQ(e.Exec, c.exec);
  }
  EXPECT_TRUE(FindDesktopEntry("ok.desktop").Terminal);
  EXPECT_EQ(FindDesktopEntry("vendor-app.desktop").Name, QStringLiteral("Nested"));
}

// The user's folder comes first and its entry wins even when it cannot run (a user hides a
// system entry that way); the system folders follow in their order.
TEST_F(ShellTest, TheFirstFolderHoldingAnIdWins)
{
  const QString first = Home.Path() + "/first", second = Home.Path() + "/second";
  qputenv("XDG_DATA_DIRS", (first + ':' + second).toUtf8());
  Entry("shadowed.desktop", "Exec=/bin/echo user\nHidden=true\n");
  Entry("shadowed.desktop", "Exec=/bin/echo system\n", first + "/applications");
  Entry("system.desktop", "Exec=/bin/echo first\n", first + "/applications");
  Entry("system.desktop", "Exec=/bin/echo second\n", second + "/applications");
  EXPECT_FALSE(FindDesktopEntry("shadowed.desktop").Usable);
  EXPECT_EQ(FindDesktopEntry("system.desktop").Exec, QStringList({"/bin/echo", "first"}));
}

TEST_F(ShellTest, DefaultApplicationsComeFromTheListsThenTheCaches)
{
  qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  WriteFile(Home.ConfigHome() + "/mimeapps.list",
            "[Added Associations]\ntext/plain=added.desktop\n"
            "[Default Applications]\ntext/plain=plain.desktop;both.desktop;\n"
            "image/png=viewer.desktop\n");
  WriteFile(Home.ConfigHome() + "/gnome-mimeapps.list",
            "[Default Applications]\ntext/plain= gnome.desktop ;both.desktop\n");
  WriteFile(Apps() + "/mimeinfo.cache", "[MIME Cache]\ntext/plain=cached.desktop;plain.desktop;\n");
  EXPECT_EQ(XdgDefaultApplications("text/plain"),
            QStringList({"gnome.desktop", "both.desktop", "plain.desktop", "cached.desktop"}));
  EXPECT_EQ(XdgDefaultApplications("image/png"), QStringList({"viewer.desktop"}));
  EXPECT_TRUE(XdgDefaultApplications("application/x-unknown").isEmpty());
}

TEST_F(ShellTest, OpenResolvesEachKindOfName)
{
  App("editor.desktop", "/bin/echo edit %F");
  WriteFile(Home.ConfigHome() + "/mimeapps.list",
            "[Default Applications]\ntext/plain=editor.desktop\n");
  const QString script = Home.Path() + "/run me.sh";
  WriteFile(script, "#!/bin/sh\n");
  ASSERT_TRUE(
      QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QString sh = QStandardPaths::findExecutable("sh");
  ASSERT_FALSE(sh.isEmpty());
  const struct {
    const char *name;
    QString file, parameters, directory;
    std::optional<TShellLaunch> launch; // none: nothing opens it
  } cases[] = {
      {"the text editor", " Notepad.exe ", "notes.txt", "",
       TShellLaunch{"/bin/echo", {"edit", "notes.txt"}, ""}},
      {"the editor, any case", "NOTEPAD", "", "/tmp", TShellLaunch{"/bin/echo", {"edit"}, "/tmp"}},
      {"a desktop id", "editor.desktop", "\"a b\" c", "",
       TShellLaunch{"/bin/echo", {"edit", "a b", "c"}, ""}},
      {"a missing desktop id", "absent.desktop", "", "", std::nullopt},
      {"an executable by path", script, "-x", "", TShellLaunch{script, {"-x"}, ""}},
      {"an executable by relative path", "./run me.sh", "", Home.Path(),
       TShellLaunch{script, {}, Home.Path()}},
      {"a program on PATH", "sh", "-c true", "", TShellLaunch{sh, {"-c", "true"}, ""}},
      {"a missing path", Home.Path() + "/missing", "", "", std::nullopt},
      {"nothing", "  ", "", "", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TShellLaunch launch;
    ASSERT_EQ(ResolveShellOpen(c.file, c.parameters, c.directory, launch), c.launch.has_value());
    if (!c.launch)
      continue;
    EXPECT_EQ(launch.Program, c.launch->Program);
    EXPECT_EQ(launch.Arguments, c.launch->Arguments);
    EXPECT_EQ(launch.WorkingDirectory, c.launch->WorkingDirectory);
  }
}

TEST_F(ShellTest, OnlyTheOpenVerbLaunches)
{
  App("editor.desktop", "/bin/echo edit");
  for (const char *verb : {"open", "Open", ""}) {
    SCOPED_TRACE(verb);
    Launches.clear();
    EXPECT_TRUE(ShellExecute(nullptr, verb, "editor.desktop", "", "", SW_SHOWNORMAL));
    ASSERT_EQ(Launches.size(), 1u);
    EXPECT_EQ(Launches[0].Program, QStringLiteral("/bin/echo"));
  }
  Launches.clear();
  for (const char *verb : {"print", "edit", "explore"}) {
    SCOPED_TRACE(verb);
    EXPECT_FALSE(ShellExecute(nullptr, verb, "editor.desktop", "", "", SW_SHOWNORMAL));
  }
  EXPECT_FALSE(ShellExecute(nullptr, "open", "absent.desktop", "", "", SW_SHOWNORMAL));
  EXPECT_TRUE(Launches.empty());
}

TEST_F(ShellTest, AHandlerSeesTheRequestBeforeAnyResolution)
{
  std::vector<QStringList> seen;
  const TShellExecuteHandler old =
      SetShellExecuteHandler([&seen](QObject *, const QString &verb, const QString &file,
                                     const QString &parameters, const QString &directory, int) {
        seen.push_back({verb, file, parameters, directory});
        return false;
      });
  EXPECT_FALSE(ShellExecute(nullptr, "print", " Notepad.exe", "x", "/d", SW_HIDE));
  SetShellExecuteHandler(old);
  EXPECT_EQ(seen, (std::vector<QStringList>{{"print", " Notepad.exe", "x", "/d"}}));
  EXPECT_TRUE(Launches.empty());
  // The built-in one is back.
  App("editor.desktop", "/bin/echo edit");
  EXPECT_TRUE(ShellExecute(nullptr, "open", "editor.desktop", "", "", SW_SHOWNORMAL));
  EXPECT_EQ(Launches.size(), 1u);
}
