// The letters a main dictionary's words use, and edit suggestions in alphabets the generator's
// own sets lack, over small compiled dictionaries.
#include "dictionary_fixture.h"
#include "wrMainDictionary.h"
#include "wrSuggestions.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DictionaryLetters : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString compile(const QStringList &words, int minor = 1, quint32 language = 1049,
                  TNodeSharing sharing = TNodeSharing::Shared)
  {
    const QString name = dir.filePath(QStringLiteral("letters%1.wdm").arg(++files));
    const QString error =
        WriteMainDictionary(name, words, minor, nullptr, u"Letters"_s, language, sharing);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return name;
  }
  int files = 0;
};

QSet<QChar> SetOf(const QString &s) { return QSet<QChar>(s.begin(), s.end()); }

// The letters as a set, each once, and the most used first where one letter clearly leads. The
// lists make UTF-8 sequences part between a node and its children (ба, бв and бг after the lead
// byte of their second letter, 日本 and 日月 after two bytes of three).
TEST_F(DictionaryLetters, EveryLetterOnceMostUsedFirst)
{
  struct {
    const char *Name;
    QStringList Words;
    int Minor;
    QString Letters; // in any order
    QChar First;     // the most used
  } cases[] = {
      {"cyrillic", {u"молоко"_s, u"около"_s, u"кол"_s, u"ок"_s}, 1, u"молк"_s, u'о'},
      {"sequences_part_at_nodes", {u"ба"_s, u"бв"_s, u"бг"_s, u"ббб"_s}, 1, u"бавг"_s, u'б'},
      {"three_byte_sequences", {u"日本"_s, u"日月"_s, u"日日日"_s}, 1, u"日本月"_s, u'日'},
      {"greek_with_accents", {u"καλά"_s, u"καλό"_s, u"άλλα"_s}, 1, u"καλάό"_s, u'λ'},
      {"latin1_in_ansi_file",
       {u"caf\u00E9"_s, u"f\u00E9e"_s, u"\u00E9t\u00E9"_s},
       0,
       u"caf\u00E9te"_s,
       u'\u00E9'},
      // Digits are not letters; apostrophes and hyphens join words and are kept.
      {"digits_dropped", {u"4th"_s, u"don't"_s, u"co-op"_s}, 1, u"thdon'c-p"_s, u'o'},
      // A letter beyond the BMP cannot be one edit of one code unit.
      {"beyond_bmp_dropped", {u"a\U00010428"_s, u"ab"_s}, 1, u"ab"_s, u'a'},
      {"capitals_kept", {u"Москва"_s, u"мост"_s}, 1, u"Москвамт"_s, u'о'},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TMainDictionary d;
    d.SetFilename(compile(c.Words, c.Minor));
    const QString letters = d.Letters();
    EXPECT_EQ(letters.size(), SetOf(letters).size()) << qPrintable(letters);
    EXPECT_EQ(SetOf(letters), SetOf(c.Letters)) << qPrintable(letters);
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_EQ(letters[0], c.First) << qPrintable(letters);
  }
}

// A letter in fewer than one of 10,000 counted characters is left out (counted in a trie whose
// equal endings are not shared: 11,000 nodes).
TEST_F(DictionaryLetters, RareLettersLeftOut)
{
  QStringList words;
  for (char16_t a = u'a'; a <= u'v'; ++a)
    for (char16_t b = u'a'; b <= u'v'; ++b)
      for (char16_t c = u'a'; c <= u'v'; ++c)
        words << u"ab"_s + QChar(a) + QChar(b) + QChar(c);
  const QStringList rare = words + QStringList{u"ab\u0142"_s};
  const QStringList common = rare + QStringList{u"ac\u0142\u0142"_s};
  TMainDictionary d;
  d.SetFilename(compile(rare, 1, 1049, TNodeSharing::Tree));
  EXPECT_FALSE(d.Letters().contains(u'\u0142')) << qPrintable(d.Letters());
  EXPECT_TRUE(d.Letters().contains(u'v'));
  d.SetFilename(compile(common, 1, 1049, TNodeSharing::Tree));
  EXPECT_TRUE(d.Letters().contains(u'\u0142')) << qPrintable(d.Letters());
}

TEST_F(DictionaryLetters, FollowTheFileAndNeedALoadableOne)
{
  TMainDictionary d;
  EXPECT_TRUE(d.Letters().isEmpty()); // no file
  d.SetFilename(compile({u"кот"_s}));
  EXPECT_EQ(SetOf(d.Letters()), SetOf(u"кот"_s));
  EXPECT_TRUE(d.Loaded());
  // Another file, also while unloaded: its own letters.
  d.SetFilename(compile({u"дым"_s}));
  EXPECT_EQ(SetOf(d.Letters()), SetOf(u"дым"_s));
  d.SetLoaded(false);
  d.SetFilename(compile({u"abc"_s}));
  EXPECT_EQ(SetOf(d.Letters()), SetOf(u"abc"_s));
}

// One-edit misspellings of the dictionary's words get their word from the generator once it has
// the dictionary's letters, and none without them (the sets hold Latin-1 only).
TEST_F(DictionaryLetters, OneEditMisspellingsGetTheirWord)
{
  const QStringList russian{u"молоко"_s, u"кошка"_s, u"собака"_s,
                            u"дорога"_s, u"книга"_s, u"Москва"_s};
  const QStringList greek{u"καλημέρα"_s, u"θάλασσα"_s, u"σπίτι"_s};
  const QStringList bulgarian{u"здравей"_s, u"благодаря"_s, u"ябълка"_s};
  struct {
    const QStringList *Words;
    quint32 Language;
    QString Wrong, Right;
    bool NeedsLetters = true; // false: a swap or a deletion, which try no letters
  } cases[] = {
      {&russian, 1049, u"молко"_s, u"молоко"_s},        // a letter left out
      {&russian, 1049, u"кошкка"_s, u"кошка"_s, false}, // one too many: no letter tried
      {&russian, 1049, u"сабака"_s, u"собака"_s},       // a wrong letter
      {&russian, 1049, u"дорогя"_s, u"дорога"_s},       // a wrong letter at the end
      {&russian, 1049, u"кинга"_s, u"книга"_s, false},  // two swapped
      {&russian, 1049, u"москва"_s, u"Москва"_s},       // the capital at the first position
      {&russian, 1049, u"МОСКА"_s, u"МОСКВА"_s},        // capitals everywhere
      {&greek, 1032, u"καλημρα"_s, u"καλημέρα"_s},      // an accented letter left out
      {&greek, 1032, u"θάλασα"_s, u"θάλασσα"_s},
      {&bulgarian, 1026, u"благодоря"_s, u"благодаря"_s},
      {&bulgarian, 1026, u"ябълак"_s, u"ябълка"_s, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Wrong.toStdString());
    TMainDictionary d;
    QStringList words = *c.Words;
    for (const QString &w : *c.Words)
      words << w.toUpper(); // the session accepts capitals of any word; the fixture lists them
    d.SetFilename(compile(words, 1, c.Language));
    const auto exists = [&d](const QString &w, bool &e) { e = d.WordExists(w); };
    const auto prefix = [&d](const QString &w) { return d.PrefixLength(w); };

    TSuggestionsGenerator plain;
    plain.SetLanguage(c.Language);
    TStringList without;
    plain.Suggest(c.Wrong, -1, &without, exists, prefix);
    if (c.NeedsLetters) {
      EXPECT_FALSE(without.ToQStringList().contains(c.Right));
    }

    TSuggestionsGenerator gen;
    gen.SetLanguage(c.Language);
    gen.SetDictionaryLetters(d.Letters());
    EXPECT_TRUE(gen.UsesDictionaryLetters());
    TStringList with;
    gen.Suggest(c.Wrong, -1, &with, exists, prefix);
    EXPECT_TRUE(with.ToQStringList().contains(c.Right)) << qPrintable(with.Text());
  }
}

// An English dictionary's letters are all in the sets: the generator keeps them and finds the
// same words in the same order.
TEST_F(DictionaryLetters, EnglishKeepsTheSets)
{
  const QStringList words{u"the"_s, u"then"_s, u"they"_s,   u"don't"_s,
                          u"hen"_s, u"ten"_s,  u"Thebes"_s, u"3rd"_s};
  TMainDictionary d;
  d.SetFilename(compile(words, 1, 3081));
  const auto exists = [&d](const QString &w, bool &e) { e = d.WordExists(w); };
  TSuggestionsGenerator plain, gen;
  plain.SetLanguage(3081);
  gen.SetLanguage(3081);
  gen.SetDictionaryLetters(d.Letters());
  EXPECT_FALSE(gen.UsesDictionaryLetters()) << qPrintable(d.Letters());
  for (const QString &wrong : {u"hten"_s, u"dont"_s, u"teh"_s, u"Tehbes"_s}) {
    SCOPED_TRACE(wrong.toStdString());
    TStringList a, b;
    plain.Suggest(wrong, -1, &a, exists);
    gen.Suggest(wrong, -1, &b, exists);
    EXPECT_FALSE(a.ToQStringList().isEmpty());
    EXPECT_EQ(a.ToQStringList(), b.ToQStringList());
  }
}

} // namespace
