#include "wdmcCompiler.h"

#include "rtCodePage.h"
#include "wrMainDictionary.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr quint32 MaxNodes = TMainDictionary::NoChildren; // indexes 0 .. 0xFFFFE
constexpr quint32 MaxLinkageOffset = TMainDictionary::NoChildren - 1;
constexpr int MaxWordBytes = TMainDictionary::WordBufferSize - 1;
constexpr int MaxPacked = TMainDictionary::NodeClasses - 1;

// The minimal automaton of the words, built as they come in sorted order (each state is final
// or not and has arcs labelled by bytes; a state whose words are all known is frozen and merged
// with an equal one). Memory follows the automaton, not the list: it_IT's 34.6 M forms become
// 76,436 nodes; a trie of them would have hundreds of millions.
class TAutomaton {
public:
  struct TArc {
    uchar label = 0;
    quint32 target = 0;
  };
  struct TState {
    quint32 first = 0; // of its arcs in FArcs
    quint16 count = 0;
    bool final = false;
    quint64 words = 0; // below it, its own included
  };

  explicit TAutomaton(bool share) : FShare(share) { FPath.resize(1); }

  // The next word, above the previous one in byte order.
  void Add(QByteArrayView word)
  {
    qsizetype common = 0;
    const qsizetype limit = std::min(word.size(), qsizetype(FLast.size()));
    while (common < limit && word[common] == FLast[common])
      ++common;
    freezeDownTo(common);
    for (qsizetype d = common; d < word.size(); ++d) {
      FPath[size_t(d)].arcs.push_back(TArc{uchar(word[d]), 0});
      if (FPath.size() <= size_t(d + 1))
        FPath.emplace_back();
      FPath[size_t(d + 1)].arcs.clear();
      FPath[size_t(d + 1)].final = false;
    }
    FPath[size_t(word.size())].final = true;
    FLast.assign(word.data(), size_t(word.size()));
  }
  // Freezes what is left; the root's state.
  quint32 Finish()
  {
    freezeDownTo(0);
    return freeze(FPath[0]);
  }
  const TState &State(quint32 id) const { return FStates[id]; }
  const TArc *Arcs(const TState &s) const { return FArcs.data() + s.first; }
  size_t StateCount() const { return FStates.size(); }

private:
  struct TOpen {
    std::vector<TArc> arcs; // the last one's target is the next state on the path
    bool final = false;
  };

  void freezeDownTo(qsizetype depth)
  {
    for (qsizetype d = qsizetype(FLast.size()); d > depth; --d)
      FPath[size_t(d - 1)].arcs.back().target = freeze(FPath[size_t(d)]);
  }

  quint64 hashOf(const TOpen &s) const
  {
    quint64 h = s.final ? 0x9E3779B97F4A7C15ull : 0x7F4A7C159E3779B9ull;
    for (const TArc &a : s.arcs)
      h = (h ^ (quint64(a.target) << 8 | a.label)) * 0x100000001B3ull;
    return h ^ (h >> 29);
  }
  bool equal(const TOpen &s, quint32 id) const
  {
    const TState &t = FStates[id];
    if (t.final != s.final || t.count != s.arcs.size())
      return false;
    const TArc *a = FArcs.data() + t.first;
    for (size_t i = 0; i < s.arcs.size(); ++i)
      if (a[i].label != s.arcs[i].label || a[i].target != s.arcs[i].target)
        return false;
    return true;
  }

  quint32 freeze(TOpen &s)
  {
    // Readers scan a child list in stored order until the character matches: the children with
    // the most words below them come first, ties in character order (the arcs come in that
    // order).
    std::stable_sort(s.arcs.begin(), s.arcs.end(), [this](const TArc &a, const TArc &b) {
      return FStates[a.target].words > FStates[b.target].words;
    });
    const quint64 h = hashOf(s);
    size_t slot = 0;
    if (FShare) {
      if (FTable.empty() || 2 * (FStates.size() + 1) > FTable.size())
        grow();
      const size_t mask = FTable.size() - 1;
      for (slot = size_t(h) & mask; FTable[slot] != 0; slot = (slot + 1) & mask)
        if (equal(s, FTable[slot] - 1))
          return FTable[slot] - 1;
    }
    TState t;
    t.first = quint32(FArcs.size());
    t.count = quint16(s.arcs.size());
    t.final = s.final;
    t.words = s.final ? 1 : 0;
    for (const TArc &a : s.arcs)
      t.words += FStates[a.target].words;
    FArcs.insert(FArcs.end(), s.arcs.begin(), s.arcs.end());
    FStates.push_back(t);
    const quint32 id = quint32(FStates.size() - 1);
    if (FShare) {
      FTable[slot] = id + 1;
      FHashes.push_back(h);
    }
    return id;
  }

  void grow()
  {
    std::vector<quint32> table(std::max<size_t>(1024, 2 * FTable.size()), 0);
    const size_t mask = table.size() - 1;
    for (quint32 id = 0; id < FStates.size(); ++id) {
      size_t slot = size_t(FHashes[id]) & mask;
      while (table[slot] != 0)
        slot = (slot + 1) & mask;
      table[slot] = id + 1;
    }
    FTable = std::move(table);
  }

  bool FShare;
  std::vector<TState> FStates;
  std::vector<TArc> FArcs;
  std::vector<quint64> FHashes; // of each state, for growing the table
  std::vector<quint32> FTable;  // state id + 1, 0 for a free slot
  std::vector<TOpen> FPath;     // the states of the last word, not yet frozen
  std::string FLast;
};

// A node as written: own character, packed run, children (output node ids).
struct OutNode {
  uchar ch = 0;
  bool end = false;
  uchar packedSize = 0;
  char packed[MaxPacked] = {};
  quint32 below = 0;      // the state whose arcs become this node's children
  quint32 firstChild = 0; // in the list of children
  quint32 childCount = 0;
  quint32 index = 0;   // global index in the file
  quint32 linkage = 0; // offset of the child list (of the count byte for 8 or more children)
};

void putLE32(QByteArray &out, quint32 v)
{
  char b[4];
  qToLittleEndian<quint32>(v, b);
  out.append(b, 4);
}

// Encodes one word; false when the word cannot be stored in the file's code page.
bool encodeWord(const QString &word, int minorVersion, QByteArray &bytes)
{
  if (word.isEmpty())
    return false;
  if (minorVersion >= 1) {
    for (qsizetype i = 0; i < word.size(); ++i) {
      const QChar c = word[i];
      if (c.isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
        ++i;
        continue;
      }
      if (c.isSurrogate() || c.unicode() == 0)
        return false;
    }
    bytes = EncodeUtf8(word);
  } else {
    for (QChar c : word)
      if (c.unicode() == 0 || !IsWindows1252Char(c.unicode()))
        return false;
    bytes = EncodeWindows1252(word);
  }
  return !bytes.isEmpty() && bytes.size() <= MaxWordBytes && !bytes.contains('\0');
}

void noteSkipped(TMainDictionaryStats &st, const QString &word)
{
  ++st.skipped;
  if (st.skippedSamples.size() < 10)
    st.skippedSamples.append(word);
}

// Encoded, sorted bytewise and without repeats: the order of the input never shows in the
// file. A sorted UTF-8 list for a UTF-8 file is taken as it is (then `encoded` stays empty).
const TWordArena &sortedWords(const TMainDictionarySource &source, bool direct, TWordArena &encoded,
                              TMainDictionaryStats &st)
{
  if (direct)
    return *source.utf8Words;
  for (const QString &w : source.words) {
    QByteArray bytes;
    if (encodeWord(w, source.minorVersion, bytes))
      encoded.Append(bytes);
    else
      noteSkipped(st, w);
  }
  if (source.utf8Words)
    for (qsizetype i = 0; i < source.utf8Words->Count(); ++i) {
      const QString w = DecodeUtf8(source.utf8Words->At(i));
      QByteArray bytes;
      if (encodeWord(w, source.minorVersion, bytes))
        encoded.Append(bytes);
      else
        noteSkipped(st, w);
    }
  encoded.SortUnique();
  return encoded;
}

// The minimal automaton of the words; marks the characters used, for the character-set table.
// A list taken as it is was not checked by encodeWord, so its unstorable words are skipped here.
quint32 buildAutomaton(const TWordArena &words, bool direct, TAutomaton &automaton,
                       bool (&used)[256], TMainDictionaryStats &st)
{
  quint32 wordCount = 0;
  for (qsizetype i = 0; i < words.Count(); ++i) {
    const QByteArrayView w = words.At(i);
    if (direct && (w.isEmpty() || w.size() > MaxWordBytes || w.contains('\0'))) {
      noteSkipped(st, DecodeUtf8(w));
      continue;
    }
    automaton.Add(w);
    ++wordCount;
    for (char b : w)
      used[uchar(b)] = true;
  }
  return wordCount;
}

// The node an arc's character and the state it leads to make (so equal subtrees are one node).
// The root and the first-character nodes keep no packed bytes (the first-character table
// describes their children directly); every other node absorbs the following single-arc chain
// as long as no word ends on it, up to 8 bytes. Measured: the shipped list's 284,568 trie nodes
// become 56,153 (1.76 MB to 505 KB); es_ES, whose 713,704 forms overflowed the 20-bit linkage
// offsets as a trie, needs 44,772 nodes.
OutNode describeNode(const TAutomaton &automaton, uchar ch, quint32 target, bool first)
{
  OutNode node;
  node.ch = ch;
  node.end = automaton.State(target).final;
  quint32 cur = target;
  while (!first && node.packedSize < MaxPacked) {
    const TAutomaton::TState &s = automaton.State(cur);
    if (s.count != 1)
      break;
    const TAutomaton::TArc &next = automaton.Arcs(s)[0];
    if (automaton.State(next.target).final)
      break;
    node.packed[node.packedSize++] = char(next.label);
    cur = next.target;
  }
  node.below = cur;
  return node;
}

// The nodes reached from the root, each once when shared (each path its own in a plain trie).
// The children of a node are written together, and the groups in depth-first order: below its
// first two characters a lookup stays within a small stretch of the file.
void internNodes(const TAutomaton &automaton, quint32 rootState, bool share,
                 std::vector<OutNode> &out, std::vector<quint32> &children)
{
  std::unordered_map<quint64, quint32> outOf;
  {
    OutNode root;
    root.below = rootState;
    out.push_back(root);
  }
  std::vector<quint32> pending{0};
  std::vector<quint32> added;
  while (!pending.empty()) {
    const quint32 head = pending.back();
    pending.pop_back();
    added.clear();
    const TAutomaton::TState &s = automaton.State(out[head].below);
    const bool first = head == 0;
    out[head].firstChild = quint32(children.size());
    out[head].childCount = s.count;
    for (quint16 a = 0; a < s.count; ++a) {
      const TAutomaton::TArc arc = automaton.Arcs(s)[a];
      OutNode node = describeNode(automaton, arc.label, arc.target, first);
      // A first-character node without packed bytes is the node any other path would have.
      const bool unpacked =
          first && describeNode(automaton, arc.label, arc.target, false).packedSize > 0;
      const quint64 key = quint64(arc.target) << 9 | quint64(unpacked) << 8 | arc.label;
      quint32 id = 0;
      const auto known = share ? outOf.find(key) : outOf.end();
      if (known != outOf.end()) {
        id = known->second;
      } else {
        out.push_back(node);
        id = quint32(out.size() - 1);
        if (share)
          outOf.emplace(key, id);
        added.push_back(id);
      }
      children.push_back(id);
    }
    for (auto it = added.rbegin(); it != added.rend(); ++it)
      pending.push_back(*it);
  }
}

// The unshared trie's size, for the report: each node counted once per path.
quint64 trieNodeCount(const std::vector<OutNode> &out, const std::vector<quint32> &children)
{
  std::vector<quint64> treeSize(out.size(), 0);
  std::vector<std::pair<quint32, quint32>> stack{{0, 0}}; // node, next child
  while (!stack.empty()) {
    auto &[n, next] = stack.back();
    if (next < out[n].childCount) {
      const quint32 c = children[out[n].firstChild + next++];
      if (treeSize[c] == 0)
        stack.emplace_back(c, 0);
      continue;
    }
    quint64 size = 1;
    for (quint32 i = 0; i < out[n].childCount; ++i)
      size += treeSize[children[out[n].firstChild + i]];
    treeSize[n] = size;
    stack.pop_back();
  }
  return treeSize[0];
}

// Global indexes: class by class (a class is the nodes with one packed size), in output order
// inside a class, so the root stays node 0. The node ids in index order.
std::vector<quint32> assignIndexes(std::vector<OutNode> &out,
                                   quint32 (&classCounts)[TMainDictionary::NodeClasses])
{
  for (const OutNode &n : out)
    ++classCounts[n.packedSize];
  quint32 next[TMainDictionary::NodeClasses] = {};
  for (int k = 1; k < TMainDictionary::NodeClasses; ++k)
    next[k] = next[k - 1] + classCounts[k - 1];
  std::vector<quint32> byIndex(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].index = next[out[i].packedSize]++;
    byIndex[out[i].index] = quint32(i);
  }
  return byIndex;
}

// One entry of a child list: two bytes little-endian; in a wide file big-endian, two bytes with
// the top bit set below 0x8000, else three.
void putLinkageEntry(QByteArray &linkage, bool wide, quint32 index)
{
  if (!wide) {
    linkage.append(char(index & 0xFF));
    linkage.append(char(index >> 8));
  } else if (index < 0x8000) {
    linkage.append(char(0x80 | (index >> 8)));
    linkage.append(char(index & 0xFF));
  } else {
    linkage.append(char(index >> 16));
    linkage.append(char((index >> 8) & 0xFF));
    linkage.append(char(index & 0xFF));
  }
}

// The linkage block, child lists of two or more in index order; sets each node's offset.
bool writeLinkage(std::vector<OutNode> &out, const std::vector<quint32> &children,
                  const std::vector<quint32> &byIndex, bool share, QByteArray &linkage,
                  QString &error)
{
  const bool wide = out.size() >= TMainDictionary::WideLinkageNodeCount;
  // Equal child lists (nodes that differ only in character, end flag or run) are written once.
  std::unordered_map<std::string, quint32> lists;
  for (quint32 i : byIndex) {
    OutNode &n = out[i];
    if (n.childCount < 2)
      continue;
    const quint32 *kids = children.data() + n.firstChild;
    std::string list;
    if (share) {
      list.assign(reinterpret_cast<const char *>(kids), n.childCount * sizeof *kids);
      const auto known = lists.find(list);
      if (known != lists.end()) {
        n.linkage = known->second;
        continue;
      }
    }
    if (quint64(linkage.size()) > MaxLinkageOffset) {
      error = QStringLiteral("the child lists need more than %1 bytes of linkage; linkage offsets "
                             "have 20 bits")
                  .arg(MaxLinkageOffset);
      return false;
    }
    n.linkage = quint32(linkage.size());
    if (share)
      lists.emplace(std::move(list), n.linkage);
    if (n.childCount >= 8)
      linkage.append(char(n.childCount));
    for (quint32 c = 0; c < n.childCount; ++c)
      putLinkageEntry(linkage, wide, out[kids[c]].index);
  }
  return true;
}

// Banner, title (UTF-16LE after a length byte), language and the counts.
void writeHeader(QByteArray &image, const TMainDictionarySource &source, quint32 wordCount,
                 quint32 nodeCount, const quint32 (&classCounts)[TMainDictionary::NodeClasses])
{
  QByteArray header = TMainDictionary::Banner(source.minorVersion);
  header.append(QByteArray(TMainDictionary::HeaderSize - header.size(), '\0'));
  image.append(header);
  image.append(char(source.title.size()));
  for (QChar c : source.title) {
    image.append(char(c.unicode() & 0xFF));
    image.append(char(c.unicode() >> 8));
  }
  image.append(2, '\0');
  putLE32(image, source.language);
  putLE32(image, wordCount);
  putLE32(image, nodeCount);
  for (quint32 c : classCounts)
    putLE32(image, c);
}

// The node table in index order: character, child reference, count and end flag in 32 bits,
// then the packed run.
void writeNodes(QByteArray &image, const std::vector<OutNode> &out,
                const std::vector<quint32> &children, const std::vector<quint32> &byIndex)
{
  for (quint32 i : byIndex) {
    const OutNode &n = out[i];
    quint32 count = 0, ref = TMainDictionary::NoChildren;
    if (n.childCount == 1) {
      count = 1;
      ref = out[children[n.firstChild]].index;
    } else if (n.childCount >= 2) {
      count = n.childCount <= 7 ? n.childCount : 0;
      ref = n.linkage;
    }
    putLE32(image, quint32(n.ch) | (ref << 8) | (count << 28) | (n.end ? 0x80000000u : 0u));
    image.append(n.packed, n.packedSize);
  }
}

// First-character table: the children of each first-character node.
QByteArray firstCharacterTable(const std::vector<OutNode> &out,
                               const std::vector<quint32> &children)
{
  QByteArray lookup(TMainDictionary::LookupSize, '\0');
  for (quint32 f = 0; f < out[0].childCount; ++f) {
    const OutNode &n = out[children[out[0].firstChild + f]];
    uchar *e = reinterpret_cast<uchar *>(lookup.data()) + 8 * n.ch;
    e[0] = n.end ? 1 : 0;
    e[1] = uchar(n.childCount);
    quint32 ref = 0;
    if (n.childCount == 1)
      ref = out[children[n.firstChild]].index;
    else if (n.childCount > 1)
      ref = n.linkage + (n.childCount >= 8 ? 1 : 0);
    qToLittleEndian<quint32>(ref, e + 4);
  }
  return lookup;
}

// Character-set table, 256 entries of 4 bytes: flags (1 used in a word, 2 letter, 4 upper
// case, 8 lower case), the lower-case byte and the upper-case byte (ASCII letters in a UTF-8
// dictionary, every Windows-1252 letter in a 4.0 one), one spare byte.
QByteArray charSetTable(const bool (&used)[256], int minorVersion)
{
  QByteArray charset(TMainDictionary::CharSetTableSize, '\0');
  for (int b = 1; b < 256; ++b) {
    uchar *e = reinterpret_cast<uchar *>(charset.data()) + 4 * b;
    e[1] = e[2] = uchar(b);
    e[0] = used[b] ? 1 : 0;
    if (minorVersion >= 1 && b >= 0x80)
      continue;
    const QChar c(Windows1252ToUnicode(uchar(b)));
    if (!c.isLetter())
      continue;
    e[0] |= 2;
    if (c.isUpper())
      e[0] |= 4;
    if (c.isLower())
      e[0] |= 8;
    const QChar lower = c.toLower(), upper = c.toUpper();
    if (IsWindows1252Char(lower.unicode()))
      e[1] = uchar(EncodeWindows1252(QString(lower)).at(0));
    if (IsWindows1252Char(upper.unicode()))
      e[2] = uchar(EncodeWindows1252(QString(upper)).at(0));
  }
  return charset;
}

} // namespace

bool CompileMainDictionary(const TMainDictionarySource &source, QByteArray &image, QString &error,
                           TMainDictionaryStats *stats)
{
  TMainDictionaryStats local;
  TMainDictionaryStats &st = stats ? *stats : local;
  st = TMainDictionaryStats();
  image.clear();
  if (source.title.size() > 255) {
    error = QStringLiteral("title has %1 characters; the format stores at most 255")
                .arg(source.title.size());
    return false;
  }

  TWordArena encoded;
  const bool direct = source.words.isEmpty() && source.utf8Words && source.minorVersion >= 1;
  const TWordArena &words = sortedWords(source, direct, encoded, st);
  if (quint64(words.Count()) > std::numeric_limits<quint32>::max()) {
    error = QStringLiteral("the list has %1 words; the header counts them in 32 bits")
                .arg(words.Count());
    return false;
  }

  const bool share = source.sharing == TNodeSharing::Shared;
  TAutomaton automaton(share);
  bool used[256] = {};
  const quint32 wordCount = buildAutomaton(words, direct, automaton, used, st);
  encoded.Clear();
  const quint32 rootState = automaton.Finish();

  std::vector<OutNode> out;
  std::vector<quint32> children; // of every node, each node's together
  internNodes(automaton, rootState, share, out, children);
  st.trieNodeCount = trieNodeCount(out, children);

  const quint64 nodeCount = out.size();
  if (nodeCount > MaxNodes) {
    error = QStringLiteral("the word list needs %1 nodes; node references have 20 bits, so a "
                           "dictionary holds at most %2 nodes")
                .arg(nodeCount)
                .arg(MaxNodes);
    return false;
  }

  quint32 classCounts[TMainDictionary::NodeClasses] = {};
  const std::vector<quint32> byIndex = assignIndexes(out, classCounts);
  QByteArray linkage;
  if (!writeLinkage(out, children, byIndex, share, linkage, error))
    return false;

  image.reserve(int(1200 + 12 * nodeCount + linkage.size() + 4096));
  writeHeader(image, source, wordCount, quint32(nodeCount), classCounts);
  writeNodes(image, out, children, byIndex);
  putLE32(image, quint32(linkage.size()));
  image.append(linkage);
  image.append(firstCharacterTable(out, children));
  image.append(charSetTable(used, source.minorVersion));

  st.wordCount = wordCount;
  st.nodeCount = quint32(nodeCount);
  st.linkageSize = quint32(linkage.size());
  std::copy(std::begin(classCounts), std::end(classCounts), st.classCounts);
  return true;
}

bool ReadWordList(const QString &fileName, QStringList &lines, QString &error)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
    return false;
  }
  ParseWordList(file.readAll(), lines);
  return true;
}

void ParseWordList(QByteArray data, QStringList &lines)
{
  if (data.startsWith("\xEF\xBB\xBF"))
    data.remove(0, 3);
  const QString text = DecodeUtf8(data);
  for (const QString &raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    lines.append(line);
  }
}
