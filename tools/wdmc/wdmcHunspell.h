#pragma once
// Expansion of a Hunspell dictionary (.dic + .aff) into the full list of word forms it accepts
// without compounding, for wdmc's --hunspell mode.
//
// Understood: SET (any encoding ICU knows: UTF-8, ISO8859-x, KOI8-R, microsoft-cp125x...;
// ISO8859-1 when absent), FLAG (single characters, long, num, UTF-8), AF flag aliases, IGNORE,
// FULLSTRIP, PFX/SFX tables with their conditions, cross products (both affixes marked Y), a
// second suffix named in a suffix's continuation flags, prefixes and suffixes enabled by each
// other's continuation flags, NEEDAFFIX (PSEUDOROOT), CIRCUMFIX, FORBIDDENWORD and
// ONLYINCOMPOUND. Compound rules are not expanded (compound words are accepted only when the
// .dic lists them), and case, ICONV, BREAK and suggestion directives do not change the list.
// Entries holding white space are dropped (the checker never looks up such a word), and so are
// entries whose flags cannot be read, as Hunspell does.
//
// Failure (false, `error` one line): an unreadable file, an unknown encoding, text that is not
// valid in the declared encoding, a malformed affix table, COMPLEXPREFIXES (right-to-left affix
// order), and an expansion of more than `maxWords` distinct forms. That limit only keeps a run
// within bounds (its time and memory grow with it: about 50 bytes a form at the peak, 1.7 GB for
// it_IT's 34.6 M); the format itself
// holds any number of words as long as their nodes and child lists fit (wdmcCompiler.h).

#include "wdmcWordArena.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct THunspellExpansion {
  TWordArena words;      // distinct forms as UTF-8, sorted
  QString encoding;      // the SET of the affix file (or its default)
  qsizetype stems = 0;   // entries of the .dic
  qsizetype dropped = 0; // entries or forms left out (white space, forbidden, compound-only)
};

// Room for the largest of Debian's dictionaries, it_IT with 34.6 M forms.
inline constexpr qsizetype HunspellDefaultMaxWords = 50'000'000;

bool ExpandHunspell(const QByteArray &dic, const QByteArray &aff, THunspellExpansion &result,
                    QString &error, qsizetype maxWords = HunspellDefaultMaxWords);
bool ExpandHunspellFiles(const QString &dicFile, const QString &affFile, THunspellExpansion &result,
                         QString &error, qsizetype maxWords = HunspellDefaultMaxWords);
