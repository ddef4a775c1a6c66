// The last line's baseline measured on small synthetic canvases, without widgets: the two-row
// probe, the lowest ink row of each column and the row chosen from those counts.

#include "wrLiveUnderlinePrivate.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

using namespace wrLiveUnderlinePrivate;

namespace {

constexpr quint32 White = 0xFFFFFF, Black = 0x000000, Red = 0xFF0000, Grey = 0x808080;

// A stem of ink in one column: rows `from` to `to` inclusive.
struct TStem {
  int x, from, to;
  quint32 colour = Black;
};

// A white canvas `width` by `height` with the stems painted on it.
QImage Canvas(int width, int height, const std::vector<TStem> &stems)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(White));
  for (const TStem &s : stems)
    for (int y = s.from; y <= s.to; ++y)
      image.setPixel(s.x, y, 0xFF000000u | s.colour);
  return image;
}

// Stems in columns first, first + step, ... below `first + count * step`, all ending on `to`.
std::vector<TStem> Glyphs(int first, int count, int step, int from, int to)
{
  std::vector<TStem> stems;
  for (int i = 0; i < count; ++i)
    stems.push_back({first + i * step, from, to});
  return stems;
}

std::vector<TStem> Joined(std::vector<TStem> a, const std::vector<TStem> &b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TLiveCanvas Over(const QImage &image)
{
  TLiveCanvas canvas;
  canvas.Pixels = &image;
  return canvas;
}

} // namespace

TEST(UnderlineBaselineTest, BaselineRowIsWhereMostColumnsEndTheirInk)
{
  struct TCase {
    const char *name;
    std::vector<TStem> stems;
    int top;
    int expected; // counted from top; 0: none
  };
  // clang-format off
  const std::vector<TCase> cases = {
      {"empty canvas", {}, 0, 0},
      {"glyph rows ending on one row", Glyphs(2, 30, 2, 5, 14), 0, 14},
      {"the same glyphs read from a lower top", Glyphs(2, 30, 2, 5, 14), 4, 10},
      {"a few descenders stay below the baseline",
       Joined(Glyphs(2, 30, 2, 5, 14), Glyphs(3, 3, 10, 8, 18)), 0, 14},
      {"many descenders move it down to theirs",
       Joined(Glyphs(2, 10, 2, 5, 14), Glyphs(31, 8, 2, 8, 18)), 0, 18},
      {"wavy lines in the live colour are no ink",
       Joined(Glyphs(2, 30, 2, 5, 14), {{2, 16, 17, Red}, {4, 16, 17, Red}, {6, 16, 17, Red}}), 0,
       14},
      {"shorter glyphs end higher", Glyphs(2, 30, 2, 5, 12), 0, 12},
  };
  // clang-format on
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Canvas(64, 40, c.stems);
    const std::vector<int> counts = LowestInkRows(Over(image), 0, 63, c.top, Red, Grey);
    ASSERT_EQ(int(counts.size()), BaselineScanRows);
    EXPECT_EQ(BaselineRow(counts), c.expected);
  }
}

TEST(UnderlineBaselineTest, LowestInkRowsCountsEachInkColumnOnce)
{
  // Ten stems ending on row 14, two on row 18; the background colour itself is no ink.
  const QImage image = Canvas(
      40, 30, Joined(Glyphs(0, 10, 2, 5, 14), {{30, 6, 18}, {32, 6, 18}, {34, 6, 18, Grey}}));
  const std::vector<int> counts = LowestInkRows(Over(image), 0, 39, 0, Red, Grey);
  std::vector<int> expected(BaselineScanRows, 0);
  expected[14] = 10;
  expected[18] = 2;
  EXPECT_EQ(counts, expected);
}

TEST(UnderlineBaselineTest, ColumnsOutsideTheCanvasCountNothing)
{
  const QImage image = Canvas(20, 30, Glyphs(0, 10, 2, 5, 14));
  const std::vector<int> outside = LowestInkRows(Over(image), 20, 40, 0, Red, Grey);
  EXPECT_EQ(BaselineRow(outside), 0);
  const std::vector<int> above = LowestInkRows(Over(image), 0, 19, -5, Red, Grey);
  EXPECT_EQ(BaselineRow(above), 0); // the column's first pixel lies outside
  const QImage none;
  EXPECT_EQ(BaselineRow(LowestInkRows(TLiveCanvas{}, 0, 19, 0, Red, Grey)), 0);
  EXPECT_EQ(BaselineRow(LowestInkRows(Over(none), 0, 19, 0, Red, Grey)), 0);
}

TEST(UnderlineBaselineTest, ProbeSeesInkOnTheUpperRowAndAFilledLowerRow)
{
  struct TCase {
    const char *name;
    std::vector<TStem> stems;
    int upperY, lowerY;
    TBaselineProbe expected;
  };
  // Canvas 41 columns wide: the threshold is 34 of the 41 columns of a row.
  const std::vector<TStem> stems = Glyphs(0, 21, 2, 5, 14);
  std::vector<TStem> liveBelow;
  for (int x = 0; x < 41; ++x)
    liveBelow.push_back({x, 20, 20, Red});
  // clang-format off
  const std::vector<TCase> cases = {
      {"empty rows", {}, 8, 13, {true, false, true}},
      {"glyphs cross the upper row alone", stems, 8, 20, {true, true, true}},
      {"glyphs cross both rows: half of each is ink", stems, 8, 13, {true, true, false}},
      {"a row of the live colour alone", liveBelow, 20, 25, {true, false, true}},
      {"the upper row above the canvas", stems, -1, 4, {false, false, false}},
      {"the lower row below the canvas", stems, 8, 30, {false, false, false}},
  };
  // clang-format on
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Canvas(41, 30, c.stems);
    const TBaselineProbe probe = ProbeBaselineRows(Over(image), 0, 40, c.upperY, c.lowerY, Red);
    EXPECT_EQ(probe.readable, c.expected.readable);
    if (!c.expected.readable)
      continue;
    EXPECT_EQ(probe.upperInk, c.expected.upperInk);
    EXPECT_EQ(probe.lowerFilled, c.expected.lowerFilled);
  }
}
