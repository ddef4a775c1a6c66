#pragma once
// A large list of words as bytes, for the dictionary compiler: every word in one of a few big
// blocks, with a 16-byte entry each (where it lies, its length, its first 8 bytes for sorting).
// Measured on it_IT's 34.6 M forms: about 1 GB this way, where a QSet and a QStringList of them
// took several GB.
//
// Words are appended in any order, repeats allowed; SortUnique then orders them bytewise (which
// for UTF-8 is the order of code points) and drops repeats, merging the words appended since the
// previous call into the ones already sorted, so it can be called again and again as the list
// grows. A word longer than MaxWordLength bytes is refused by Append (false); no main dictionary
// holds one that long.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class TWordArena {
public:
  static constexpr qsizetype MaxWordLength = 0xFFFF;

  TWordArena() = default;
  TWordArena(TWordArena &&) = default;
  TWordArena &operator=(TWordArena &&) = default;

  bool Append(QByteArrayView word);
  qsizetype Count() const { return qsizetype(FEntries.size()); }
  bool IsEmpty() const { return FEntries.empty(); }
  QByteArrayView At(qsizetype i) const;
  // The words from 0 to SortedCount() - 1 are sorted and distinct.
  qsizetype SortedCount() const { return FSorted; }
  void SortUnique();
  // Drops the words of the (sorted) list that `words` holds; the number dropped. Needs both
  // lists sorted.
  qsizetype RemoveAll(const TWordArena &words);
  // Bytes held, blocks and entries.
  quint64 MemoryUse() const;
  void Clear();
  // The words as UTF-16, for small lists (tests, the reader of word lists).
  QStringList ToStrings() const;

private:
  struct TEntry {
    quint64 key; // the first 8 bytes, big-endian, zero-padded
    quint64 at;  // block << 40 | offset in the block << 16 | length
  };
  static bool Less(const TEntry &a, const TEntry &b, const TWordArena &arena);
  const char *Data(const TEntry &e) const;
  void Compact(); // the words again, in order, without the bytes of dropped ones
  std::vector<std::unique_ptr<char[]>> FBlocks;
  qsizetype FBlockSize = 0, FBlockUsed = 0; // of the last block
  quint64 FBlockBytes = 0;                  // blocks' sizes
  quint64 FBytes = 0;                       // words' bytes, dropped ones included
  std::vector<TEntry> FEntries;
  qsizetype FSorted = 0;
};
