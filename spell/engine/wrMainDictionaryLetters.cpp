// The letters of a main dictionary (declared in wrMainDictionary.h), found from its nodes.
#include "wrMainDictionary.h"
#include "wrMainDictionaryPrivate.h"

#include "wrUtil.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Letters in fewer than one of this many counted characters are left out. sv_SE holds the Greek
// alphabet (as names of symbols) and a few Polish, Czech and Turkish letters, each in at most
// 27 of its 9.6 million letters: with them Swedish would lose the sets for letters its
// misspellings never need, one word test per position each. The rarest letter a language of
// its own needs is far above: nl's ĳ is 0.8 % of its letters.
constexpr quint64 RareShare = 10000;

// A letter, a mark, or one of the characters that join the parts of a word.
bool IsWordCharacter(char32_t c)
{
  return QChar::isLetter(c) || QChar::isMark(c) || c == u'\'' || c == u'-' || c == 0x2019;
}

// The number of continuation bytes a UTF-8 lead byte announces; -1 for any other byte.
int ContinuationBytes(uchar b)
{
  if (b >= 0xC2 && b <= 0xDF)
    return 1;
  if (b >= 0xE0 && b <= 0xEF)
    return 2;
  if (b >= 0xF0 && b <= 0xF4)
    return 3;
  return -1;
}

} // namespace

// Every node record once, in index order: the characters of its own byte and packed run, and a
// UTF-8 sequence that goes on in the children once per child that completes it. Counting nodes
// rather than words keeps this one pass (0.9 ms for aussie.wdm's 56,000 nodes, 1.5 ms for
// sv_SE's 100,000); a letter common in shared endings counts less than in the words, which only
// moves it in the order.
QString TMainDictionary::Letters()
{
  if (!FLoaded)
    SetLoaded(true); // which forgets the letters of an earlier load
  if (!FLoaded)
    return QString();
  if (FLettersKnown)
    return FLetters;
  FLettersKnown = true;
  FLetters.clear();

  const quint64 nodeCount = FNodeIndexStart[NodeClasses];
  // A damaged file's child lists may name any node many times: the continuations followed
  // across nodes are bounded, 16 per node (real files follow fewer than one).
  quint64 budget = 16 * nodeCount + 4096;
  QHash<char32_t, quint64> counts;
  std::array<quint64, 128> ascii{};
  std::array<char16_t, 256> ansi{};
  const bool utf8 = FCodePage == CP_UTF8;
  if (!utf8)
    for (int b = 0; b < 256; ++b) {
      const char byte = char(b);
      const QString c = CodePageToWide(FCodePage, &byte, 1);
      ansi[size_t(b)] = c.size() == 1 ? c[0].unicode() : 0;
    }

  // The code points that the sequence begun as `value`, needing `need` more bytes, completes to
  // in the runs of the node's children.
  const auto complete = [&](auto &&self, const TNode &node, char32_t value, int need) -> void {
    TChildren children;
    if (!ChildrenOf(node, children))
      return;
    ForEachChild(children, [&](quint32 index) {
      TNode child;
      if (budget == 0 || !GetNode(index, child))
        return;
      --budget;
      char32_t v = value;
      int left = need;
      for (int i = 0; i <= child.k && left > 0; ++i, --left) {
        const uchar b = i == 0 ? child.ch() : child.packed[i - 1];
        if ((b & 0xC0) != 0x80)
          return;
        v = (v << 6) | (b & 0x3F);
      }
      if (left == 0)
        ++counts[v];
      else
        self(self, child, v, left);
    });
  };

  for (quint64 index = 1; index < nodeCount; ++index) {
    TNode node;
    if (!GetNode(quint32(index), node))
      break;
    const int length = 1 + node.k;
    const auto byteAt = [&](int i) { return i == 0 ? node.ch() : node.packed[i - 1]; };
    for (int i = 0; i < length; ++i) {
      const uchar b = byteAt(i);
      if (b < 0x80) {
        ++ascii[b];
        continue;
      }
      if (!utf8) {
        if (ansi[b] != 0)
          ++counts[ansi[b]];
        continue;
      }
      const int need = ContinuationBytes(b);
      if (need < 0)
        continue; // a continuation byte, counted with its lead
      char32_t v = b & (0x3F >> need);
      int j = i + 1;
      for (; j < length && j <= i + need; ++j) {
        const uchar c = byteAt(j);
        if ((c & 0xC0) != 0x80)
          break;
        v = (v << 6) | (c & 0x3F);
      }
      if (j == i + need + 1)
        ++counts[v];
      else if (j == length)
        complete(complete, node, v, i + need + 1 - length);
      i = j - 1;
    }
  }

  std::vector<std::pair<quint64, char32_t>> order;
  for (int c = 0; c < 128; ++c)
    if (ascii[size_t(c)] > 0)
      order.push_back({ascii[size_t(c)], char32_t(c)});
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    order.push_back({it.value(), it.key()});
  // The edits replace one code unit at a time: a letter beyond the BMP cannot be tried.
  order.erase(std::remove_if(order.begin(), order.end(),
                             [](const auto &e) {
                               return e.second > 0xFFFF || QChar::isSurrogate(e.second) ||
                                      !IsWordCharacter(e.second);
                             }),
              order.end());
  std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  quint64 total = 0;
  for (const auto &e : order)
    total += e.first;
  for (const auto &[count, c] : order)
    if (count * RareShare >= total)
      FLetters += QChar(char16_t(c));
  return FLetters;
}
