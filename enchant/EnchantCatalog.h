#pragma once
// The main dictionaries the provider offers, kept between Enchant's questions. Enchant asks for
// the list and whether a tag exists again and again (every broker, every language a host
// considers), and reading the list opens every main dictionary of every folder.
//
// The list is read again when the user's Spell.cfg, the listing of a dictionary folder or the
// stamp of a main dictionary file (TFileStamp) changed since it was read: a dictionary added,
// removed or replaced while the host runs counts from the next question. Asking costs one
// folder listing per dictionary folder and one stat per main dictionary and for Spell.cfg.
//
// Not thread-safe: the provider serialises its calls.

#include "EnchantSession.h"
#include "wrFileStamp.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TEnchantCatalog {
public:
  TEnchantCatalog();
  ~TEnchantCatalog();

  // As TEnchantSession::Dictionaries gives them, from the files as they are now.
  const std::vector<TEnchantDictionaryFile> &Dictionaries();
  // As TEnchantSession::DictionaryFor answers.
  QString DictionaryFor(const QString &Tag);

  // How often the list was read from the files (the dictionaries opened) so far.
  int Reads() const { return FReads; }

private:
  struct TStampedFile {
    QString Path;
    TFileStamp Stamp;
    bool operator==(const TStampedFile &) const = default;
  };
  // A session that reads Spell.cfg afresh.
  void StartSession();
  // Spell.cfg, then every main dictionary file of the folders, in search order.
  std::vector<TStampedFile> CurrentFiles() const;

  // Answers for the configuration as it was read; replaced when Spell.cfg changes.
  std::unique_ptr<TEnchantSession> FSession;
  QString FConfigFile;
  QStringList FFolders;
  std::vector<TStampedFile> FFiles;
  std::vector<TEnchantDictionaryFile> FDictionaries;
  bool FValid = false;
  int FReads = 0;
};
