#include "wdmcWordArena.h"

#include "rtCodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Blocks from 64 KB (a small list stays small) doubling up to 16 MB: a word never straddles
// two, and growing never copies the words.
constexpr qsizetype FirstBlockSize = qsizetype(1) << 16;
constexpr qsizetype BlockSize = qsizetype(1) << 24;

quint64 keyOf(const char *p, qsizetype n)
{
  quint64 key = 0;
  for (qsizetype i = 0; i < 8; ++i)
    key = (key << 8) | (i < n ? uchar(p[i]) : 0u);
  return key;
}

qsizetype lengthOf(quint64 at) { return qsizetype(at & 0xFFFF); }

} // namespace

const char *TWordArena::Data(const TEntry &e) const
{
  return FBlocks[size_t(e.at >> 40)].get() + ((e.at >> 16) & (BlockSize - 1));
}

bool TWordArena::Less(const TEntry &a, const TEntry &b, const TWordArena &arena)
{
  if (a.key != b.key)
    return a.key < b.key;
  const qsizetype na = lengthOf(a.at), nb = lengthOf(b.at);
  // Equal keys: the first 8 bytes are equal (or a shorter word is padded with zeros).
  if (na > 8 && nb > 8) {
    const int c = std::memcmp(arena.Data(a) + 8, arena.Data(b) + 8, size_t(std::min(na, nb) - 8));
    if (c != 0)
      return c < 0;
  } else if (na != nb) {
    const int c = std::memcmp(arena.Data(a), arena.Data(b), size_t(std::min(na, nb)));
    if (c != 0)
      return c < 0;
  }
  return na < nb;
}

bool TWordArena::Append(QByteArrayView word)
{
  const qsizetype n = word.size();
  if (n > MaxWordLength)
    return false;
  if (FBlocks.empty() || FBlockUsed + n > FBlockSize) {
    FBlockSize = FBlocks.empty() ? FirstBlockSize : std::min(BlockSize, 2 * FBlockSize);
    FBlocks.push_back(std::unique_ptr<char[]>(new char[size_t(FBlockSize)]));
    FBlockUsed = 0;
    FBlockBytes += quint64(FBlockSize);
  }
  char *to = FBlocks.back().get() + FBlockUsed;
  if (n > 0)
    std::memcpy(to, word.data(), size_t(n));
  FEntries.push_back(TEntry{keyOf(to, n), quint64(FBlocks.size() - 1) << 40 |
                                              quint64(FBlockUsed) << 16 | quint64(n)});
  FBlockUsed += n;
  FBytes += quint64(n);
  return true;
}

QByteArrayView TWordArena::At(qsizetype i) const
{
  const TEntry &e = FEntries[size_t(i)];
  return QByteArrayView(Data(e), lengthOf(e.at));
}

void TWordArena::SortUnique()
{
  if (FSorted == Count())
    return;
  auto less = [this](const TEntry &a, const TEntry &b) { return Less(a, b, *this); };
  // The new words sorted apart, then merged from the back into the space they leave: the extra
  // memory is the new words' entries, not the whole list's.
  std::vector<TEntry> tail(FEntries.begin() + FSorted, FEntries.end());
  std::sort(tail.begin(), tail.end(), less);
  tail.erase(std::unique(tail.begin(), tail.end(),
                         [&](const TEntry &a, const TEntry &b) { return !less(a, b); }),
             tail.end());
  qsizetype i = FSorted, j = qsizetype(tail.size()), to = FSorted + qsizetype(tail.size());
  FEntries.resize(size_t(to));
  while (j > 0) {
    if (i > 0 && less(tail[size_t(j - 1)], FEntries[size_t(i - 1)]))
      FEntries[size_t(--to)] = FEntries[size_t(--i)];
    else
      FEntries[size_t(--to)] = tail[size_t(--j)];
  }
  tail = std::vector<TEntry>();
  FEntries.erase(std::unique(FEntries.begin(), FEntries.end(),
                             [&](const TEntry &a, const TEntry &b) { return !less(a, b); }),
                 FEntries.end());
  if (FEntries.capacity() > FEntries.size() + FEntries.size() / 2)
    FEntries.shrink_to_fit();
  FSorted = Count();
  // The bytes of dropped repeats are reclaimed once they take as much as the words kept: rules
  // that give the same forms over and over cannot fill the memory.
  quint64 live = 0;
  for (const TEntry &e : FEntries)
    live += quint64(lengthOf(e.at));
  if (FBytes > 2 * live + 4 * quint64(FirstBlockSize))
    Compact();
}

void TWordArena::Compact()
{
  TWordArena copy;
  copy.FEntries.reserve(FEntries.size());
  for (qsizetype i = 0; i < Count(); ++i)
    copy.Append(At(i));
  copy.FSorted = copy.Count();
  *this = std::move(copy);
}

qsizetype TWordArena::RemoveAll(const TWordArena &words)
{
  Q_ASSERT(FSorted == Count() && words.FSorted == words.Count());
  const qsizetype before = Count();
  qsizetype j = 0;
  auto gone = [&](const TEntry &e) {
    while (j < words.Count() && words.At(j) < QByteArrayView(Data(e), lengthOf(e.at)))
      ++j;
    return j < words.Count() && words.At(j) == QByteArrayView(Data(e), lengthOf(e.at));
  };
  FEntries.erase(std::remove_if(FEntries.begin(), FEntries.end(), gone), FEntries.end());
  FSorted = Count();
  return before - Count();
}

quint64 TWordArena::MemoryUse() const
{
  return FBlockBytes + quint64(FEntries.capacity()) * sizeof(TEntry);
}

void TWordArena::Clear()
{
  FBlocks.clear();
  FBlockUsed = FBlockSize = 0;
  FBlockBytes = FBytes = 0;
  FEntries = std::vector<TEntry>();
  FSorted = 0;
}

QStringList TWordArena::ToStrings() const
{
  QStringList words;
  words.reserve(Count());
  for (qsizetype i = 0; i < Count(); ++i)
    words.append(DecodeUtf8(At(i)));
  return words;
}
