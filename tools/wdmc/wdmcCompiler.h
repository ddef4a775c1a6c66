#pragma once
// The main dictionary writer, shared by the wdmc tool, the build of the shipped dictionaries
// and the tests.

#include "wdmcWordArena.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// How the compiler lays out the words: equal subtrees written once (the minimal automaton: same
// character, packed bytes, end-of-word flag and children), or a plain trie, each path its own
// nodes (the older output, kept for comparison). Readers take both alike.
enum class TNodeSharing { Shared, Tree };

struct TMainDictionarySource {
  QStringList words; // any order, duplicates allowed
  // More words as UTF-8, sorted and distinct (TWordArena::SortUnique): a UTF-8 file compiles
  // them as they are when `words` is empty, for lists too large to hold as QStrings.
  const TWordArena *utf8Words = nullptr;
  QString title;        // at most 255 UTF-16 code units
  quint32 language = 0; // Windows language identifier
  int minorVersion = 1; // 1: UTF-8 (version 4.1), 0: Windows-1252 (version 4.0)
  TNodeSharing sharing = TNodeSharing::Shared;
};

struct TMainDictionaryStats {
  quint32 wordCount = 0;
  quint32 nodeCount = 0;     // as written (shared)
  quint64 trieNodeCount = 0; // the unshared trie's, packed runs included
  quint32 linkageSize = 0;
  quint32 classCounts[9] = {};
  int skipped = 0; // words that cannot be stored (empty, too long, not in the code page)
  QStringList skippedSamples;
};

// Compiles the words into a main dictionary image. On failure returns false and puts into
// `error` a message that names the limit that was exceeded. Those are the format's own: at most
// 1,048,575 nodes (node references have 20 bits), every child list starting within the first
// 1,048,575 bytes of linkage (20-bit offsets), at most 2^32 - 1 words (the header's count). The
// number of words is otherwise free: equal endings share their nodes, so it_IT's 34.6 M forms
// need 76,436 nodes. The words given as `utf8Words` are used in place, not copied.
bool CompileMainDictionary(const TMainDictionarySource &source, QByteArray &image, QString &error,
                           TMainDictionaryStats *stats = nullptr);

// Reads a UTF-8 text file with one entry a line (a byte-order mark, CR and surrounding white space
// are dropped; empty lines and lines starting with '#' are skipped).
bool ReadWordList(const QString &fileName, QStringList &lines, QString &error);
// The same for the file's contents.
void ParseWordList(QByteArray data, QStringList &lines);
