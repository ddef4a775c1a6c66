#include "EnchantCatalog.h"

#include <QFile>

#include <dirent.h>

#include <algorithm>

TEnchantCatalog::TEnchantCatalog() = default;
TEnchantCatalog::~TEnchantCatalog() = default;

void TEnchantCatalog::StartSession()
{
  FSession = std::make_unique<TEnchantSession>();
  // Fixed for the session: only Spell.cfg names other folders, and a new one starts a new session.
  FConfigFile = FSession->ConfigurationFile();
  FFolders = FSession->DictionaryFolders();
}

std::vector<TEnchantCatalog::TStampedFile> TEnchantCatalog::CurrentFiles() const
{
  std::vector<TStampedFile> files;
  files.push_back({FConfigFile, ReadFileStamp(FConfigFile)});
  for (const QString &folder : FFolders) {
    // The files FindDictionaryFiles lists ("*.wdm"), by name alone: Qt's listings stat every
    // entry and compile their name filter. A question took 84 us with QDir::entryList, 17 us
    // this way with the folders kept (bench_enchant, Exists/linewright).
    std::vector<QString> paths;
    if (DIR *dir = opendir(QFile::encodeName(folder).constData())) {
      while (const dirent *entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.endsWith(QLatin1String(".wdm")))
          paths.push_back(folder + QLatin1Char('/') + name);
      }
      closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    for (QString &path : paths) {
      const TFileStamp stamp = ReadFileStamp(path);
      files.push_back({std::move(path), stamp});
    }
  }
  return files;
}

const std::vector<TEnchantDictionaryFile> &TEnchantCatalog::Dictionaries()
{
  if (!FSession)
    StartSession();
  std::vector<TStampedFile> files = CurrentFiles();
  if (FValid && files == FFiles)
    return FDictionaries;
  if (FValid && files.front() != FFiles.front()) {
    StartSession();
    files = CurrentFiles();
  }
  FValid = false;
  FDictionaries = FSession->Dictionaries();
  FFiles = std::move(files);
  FValid = true;
  ++FReads;
  return FDictionaries;
}

QString TEnchantCatalog::DictionaryFor(const QString &Tag)
{
  return TEnchantSession::DictionaryFor(Dictionaries(), Tag);
}
