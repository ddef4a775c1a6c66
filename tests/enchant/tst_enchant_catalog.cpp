// The catalog of main dictionaries the provider offers: kept between questions, read again
// when a dictionary file or the folder's listing changed.
#include "EnchantCatalog.h"

#include "print_qstring.h"
#include "wrUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class EnchantCatalogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Home.isValid());
    ASSERT_TRUE(QDir(Home.path()).mkpath(QStringLiteral("Dictionaries")));
    for (const char *name : {"aussie.wdm", "Autocorrect.wdu"})
      ASSERT_TRUE(QFile::copy(Shipped(name), Path(name)));
    SetAppDirOverride(Home.path());
  }
  void TearDown() override { SetAppDirOverride(QString()); }

  static QString Shipped(const char *name)
  {
    return QStringLiteral(LW_SHIPPED_DIR "/") + QLatin1String(name);
  }
  QString Path(const char *name) const
  {
    return Home.path() + QStringLiteral("/Dictionaries/") + QLatin1String(name);
  }
  void Write(const char *name, const QByteArray &bytes)
  {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  static QStringList Tags(TEnchantCatalog &catalog)
  {
    QStringList tags;
    for (const TEnchantDictionaryFile &f : catalog.Dictionaries())
      tags << f.Tag;
    return tags;
  }

  QTemporaryDir Home;
};

TEST_F(EnchantCatalogTest, ReadsAgainOnlyWhenTheFilesChanged)
{
  QFile shipped(Shipped("aussie.wdm"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray aussie = shipped.readAll();

  struct Step {
    const char *what;
    std::function<void()> change;
    QStringList tags;
    bool reads; // the dictionaries are opened again
  };
  const Step steps[] = {
      {"nothing changed", [] {}, {QStringLiteral("en_AU")}, false},
      {"a dictionary named like a tag added",
       [&] { Write("de_DE.wdm", aussie); },
       {QStringLiteral("de_DE"), QStringLiteral("en_AU")},
       true},
      {"asked again", [] {}, {QStringLiteral("de_DE"), QStringLiteral("en_AU")}, false},
      {"a custom dictionary added",
       [&] { Write("mine.wdu", QByteArray()); },
       {QStringLiteral("de_DE"), QStringLiteral("en_AU")},
       false},
      {"rewritten damaged in place",
       [&] { Write("de_DE.wdm", aussie.left(1024)); },
       {QStringLiteral("en_AU")},
       true},
      {"repaired",
       [&] { Write("de_DE.wdm", aussie); },
       {QStringLiteral("de_DE"), QStringLiteral("en_AU")},
       true},
      {"removed",
       [&] { ASSERT_TRUE(QFile::remove(Path("de_DE.wdm"))); },
       {QStringLiteral("en_AU")},
       true},
      {"the last one removed", [&] { ASSERT_TRUE(QFile::remove(Path("aussie.wdm"))); }, {}, true},
  };
  TEnchantCatalog catalog;
  ASSERT_EQ(Tags(catalog), QStringList{QStringLiteral("en_AU")});
  for (const Step &s : steps) {
    SCOPED_TRACE(s.what);
    const int before = catalog.Reads();
    s.change();
    EXPECT_EQ(Tags(catalog), s.tags);
    EXPECT_EQ(catalog.Reads(), before + (s.reads ? 1 : 0));
  }
}

TEST_F(EnchantCatalogTest, AnswersAsTheSession)
{
  ASSERT_TRUE(QFile::copy(Shipped("aussie.wdm"), Path("de_DE.wdm")));
  TEnchantCatalog catalog;
  TEnchantSession session;
  for (const char *tag : {"en_AU", "en-au", "en", "de", "de_DE.UTF-8", "fr_FR", ""}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(catalog.DictionaryFor(QString::fromLatin1(tag)),
              session.DictionaryFor(QString::fromLatin1(tag)));
  }
  EXPECT_EQ(catalog.DictionaryFor(QStringLiteral("de")), QStringLiteral("de_DE.wdm"));
  EXPECT_EQ(catalog.Reads(), 1);
}

} // namespace
