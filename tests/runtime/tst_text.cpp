// Line breaks of both kinds and the ASCII-only case mapping.
#include "print_qstring.h"
#include "rtText.h"

#include <gtest/gtest.h>

namespace {

struct TLineRow {
  const char *name;
  QString text;
  QStringList crLfLines, allLines; // the lines under lbCrLfOnly and lbAllBreaks
};

const std::vector<TLineRow> &LineRows()
{
  static const std::vector<TLineRow> rows = {
      {"empty", "", {}, {}},
      {"one line", "abc", {"abc"}, {"abc"}},
      {"CR LF is one break", "a\r\nb", {"a", "b"}, {"a", "b"}},
      {"LF CR is two", "a\n\rb", {"a", "", "b"}, {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}, {"a", "", "b"}},
      {"lone CR and LF", "a\rb\nc", {"a", "b", "c"}, {"a", "b", "c"}},
      {"a final break ends the last line", "a\n", {"a"}, {"a"}},
      {"a final CR", "a\r", {"a"}, {"a"}},
      {"only a break", "\r\n", {""}, {""}},
      {"empty lines", "\n\n", {"", ""}, {"", ""}},
      {"blank lines keep their blanks", " \n\t", {" ", "\t"}, {" ", "\t"}},
      {"VT and FF", "a\vb\fc", {"a\vb\fc"}, {"a", "b", "c"}},
      {"NEL, LS and PS",
       QString::fromUtf16(u"a\u0085b\u2028c\u2029"),
       {QString::fromUtf16(u"a\u0085b\u2028c\u2029")},
       {"a", "b", "c"}},
      {"CR before another kind",
       QString::fromUtf16(u"a\r\u2028b"),
       {"a", QString::fromUtf16(u"\u2028b")},
       {"a", "", "b"}},
      {"surrogate pairs stay whole",
       QString::fromUtf16(u"\U0001F600\n\U0001F600"),
       {QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
       {QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")}},
  };
  return rows;
}

} // namespace

TEST(Text, SplitLinesCountsLinesOfEitherKind)
{
  for (const TLineRow &row : LineRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SplitLines(row.text, lbCrLfOnly), row.crLfLines);
    EXPECT_EQ(SplitLines(row.text, lbAllBreaks), row.allLines);
  }
}

// ForEachLine hands out views into the text itself, in order and without the breaks.
TEST(Text, ForEachLineViewsTheTextInOrder)
{
  for (const TLineRow &row : LineRows()) {
    SCOPED_TRACE(row.name);
    for (const TLineBreaks kinds : {lbCrLfOnly, lbAllBreaks}) {
      QStringList lines;
      qsizetype previousEnd = 0;
      ForEachLine(row.text, kinds, [&](QStringView line) {
        const qsizetype at = line.data() - row.text.constData();
        EXPECT_GE(at, previousEnd);
        EXPECT_LE(at + line.size(), row.text.size());
        previousEnd = at + line.size();
        lines << line.toString();
      });
      EXPECT_EQ(lines, kinds == lbAllBreaks ? row.allLines : row.crLfLines);
    }
  }
}

TEST(Text, ReplaceLineBreaksReplacesEveryBreakOnce)
{
  const struct {
    const char *name;
    QString text, by;
    QString crLf, all;
  } rows[] = {
      {"empty", "", "|", "", ""},
      {"no break", "abc", "|", "abc", "abc"},
      {"CR LF, LF and CR", "a\r\nb\nc\rd", "; ", "a; b; c; d", "a; b; c; d"},
      {"LF CR is two", "a\n\rb", "|", "a||b", "a||b"},
      {"a final break is replaced too", "a\r\n", "|", "a|", "a|"},
      {"by nothing", "\r\n\r\n\n", "", "", ""},
      {"by a break", "a\rb", "\r\n", "a\r\nb", "a\r\nb"},
      {"other kinds", QString::fromUtf16(u"a\u2028b\vc"), "|", QString::fromUtf16(u"a\u2028b\vc"),
       "a|b|c"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReplaceLineBreaks(row.text, row.by, lbCrLfOnly), row.crLf);
    EXPECT_EQ(ReplaceLineBreaks(row.text, row.by, lbAllBreaks), row.all);
  }
}

// Only A to Z change: every other character (the boundaries "@[`{", accented, dotted and Greek
// letters), and so every length and position, stays.
TEST(Text, AsciiCaseMappingLeavesEveryOtherCharacter)
{
  const QString text =
      QString::fromUtf16(u"aBc XyZ @[`{ \u00c9\u00e9 i\u0130\u0131 \u03a3\u03c3 1");
  const QString upper =
      QString::fromUtf16(u"ABC XYZ @[`{ \u00c9\u00e9 I\u0130\u0131 \u03a3\u03c3 1");
  const QString lower =
      QString::fromUtf16(u"abc xyz @[`{ \u00c9\u00e9 i\u0130\u0131 \u03a3\u03c3 1");
  EXPECT_EQ(AsciiUpper(text), upper);
  ASSERT_EQ(text.size(), upper.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(AsciiUpper(text[i]), upper[i]);
    EXPECT_EQ(AsciiLower(text[i]), lower[i]);
  }
}
