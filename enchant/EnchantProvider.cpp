// The Enchant provider: Enchant's broker loads enchant_linewright.so from its module folder and
// calls init_enchant_provider. Every call from the host checks its arguments and catches
// everything: a host program never sees an exception, and bad input or a missing dictionary
// gives Enchant an empty answer or its error.
//
// Locks: the calls on one dictionary are serialised by that dictionary's own mutex (a host may
// use dictionaries from several threads, a broker each); the sessions share no state but their
// files, whose saves are locked against each other. The provider's own calls
// (listing, look-ups by tag, new dictionaries) share the catalog under one provider-wide mutex.
#include "EnchantCatalog.h"
#include "EnchantLog.h"
#include "EnchantSession.h"
#include "wrUtil.h"

#include <enchant-provider.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <dlfcn.h>

#include <exception>
#include <memory>
#include <mutex>

namespace {

// Words longer than this many bytes are not words of any dictionary; refused before decoding.
constexpr size_t MaxWordBytes = 1024;

constexpr const char *SaveFailed =
    "the word could not be saved in the Linewright custom dictionary";

std::mutex &ProviderLock()
{
  static std::mutex lock;
  return lock;
}

// What Enchant's dictionary holds: the session, the lock its calls take, and the buffer their
// words are decoded into, whose storage a check reuses instead of allocating a string.
struct TProviderDict {
  std::mutex Lock;
  TEnchantSession Session;
  QString Word;
};

// Where this program's files are, judged from the module's own path: beside it (a build tree,
// a scratch folder with its own Dictionaries) or the installation it belongs to
// (<prefix>/lib/.../enchant-2 -> <prefix>/bin, whose ../share/linewright holds the files).
QString ProviderAppDir()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&ProviderAppDir), &info) || !info.dli_fname)
    return QString();
  const QFileInfo module(QString::fromLocal8Bit(info.dli_fname));
  // As loaded, then with links resolved: a module folder may link to an installation elsewhere.
  const QString dirs[] = {module.absolutePath(),
                          QFileInfo(module.canonicalFilePath()).absolutePath()};
  for (const QString &dir : dirs)
    if (!dir.isEmpty() && QFileInfo(dir + QStringLiteral("/Dictionaries")).isDir())
      return dir;
  for (const QString &dir : dirs) {
    const QString bin = QDir::cleanPath(dir + QStringLiteral("/" LW_BIN_FROM_ENCHANT_MODULE));
    if (!dir.isEmpty() && QFileInfo(TDataLayout::InstalledShippedFolder(bin)).isDir())
      return bin;
  }
  return QDir::cleanPath(dirs[0] + QStringLiteral("/" LW_BIN_FROM_ENCHANT_MODULE));
}

void EnsureAppDir()
{
  static std::once_flag once;
  std::call_once(once, [] {
    const QString dir = ProviderAppDir();
    if (!dir.isEmpty())
      SetAppDirOverride(dir);
  });
}

// Enchant's words are UTF-8 with a length. Decoded into Out, reusing its storage (a copy that
// something kept makes it allocate afresh); false for a null, empty or over-long word and for
// malformed UTF-8 (a cut or overlong sequence, a surrogate, a code point above U+10FFFF).
// Most words are ASCII and are widened here; the rest go through Qt's strict decoder. A new
// string per word (QString::fromUtf8, then a scan for U+FFFD) took 356 of a check callback's
// 1,493 instructions a word, this 96 (callgrind, bench_enchant's prose words).
bool Decode(const char *Word, size_t Length, QString &Out)
{
  if (!Word || Length == 0 || Length > MaxWordBytes) {
    qCDebug(lcEnchant) << "word refused (none, empty or longer than" << MaxWordBytes
                       << "bytes):" << Length << "bytes";
    return false;
  }
  const qsizetype n = qsizetype(Length);
  Out.resize(n); // never more UTF-16 units than UTF-8 bytes
  char16_t *out = reinterpret_cast<char16_t *>(Out.data());
  qsizetype i = 0;
  while (i < n && uchar(Word[i]) < 0x80) {
    out[i] = char16_t(uchar(Word[i]));
    ++i;
  }
  if (i == n)
    return true;
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QChar *end =
      utf8.appendToBuffer(reinterpret_cast<QChar *>(out + i), QByteArrayView(Word + i, n - i));
  Out.truncate(end - Out.constData());
  if (utf8.hasError()) {
    qCDebug(lcEnchant) << "word refused (not UTF-8)";
    return false;
  }
  return true;
}

char **StringList(const QStringList &List, size_t *Count)
{
  char **out = g_new0(char *, size_t(List.size()) + 1);
  for (qsizetype i = 0; i < List.size(); ++i)
    out[i] = g_strdup(List[i].toUtf8().constData());
  if (Count)
    *Count = size_t(List.size());
  return out;
}

// Enchant's error slot exists only on dictionaries its broker handed out.
void SetDictError(EnchantDict *Dict, const char *Message)
{
  if (Dict && Dict->enchant_private_data)
    enchant_dict_set_error(Dict, Message);
}

TProviderDict *DictOf(EnchantDict *Dict)
{
  return Dict ? static_cast<TProviderDict *>(Dict->user_data) : nullptr;
}

// Runs Work under the lock; anything thrown ends as Fallback.
template <class R, class F>
R Guarded(std::mutex &Lock, R Fallback, F &&Work)
{
  try {
    std::lock_guard<std::mutex> guard(Lock);
    return Work();
  } catch (...) {
    qCInfo(lcEnchant) << "a call ended in an exception: answered its fallback";
    return Fallback;
  }
}

// Runs Work(session, word) under the dictionary's lock with Word decoded; Fallback when there is
// no dictionary, the word is refused (Decode) or Work throws.
template <class R, class F>
R WithWord(EnchantDict *Dict, const char *Word, size_t Length, R Fallback, F &&Work)
{
  TProviderDict *d = DictOf(Dict);
  if (!d)
    return Fallback;
  return Guarded(d->Lock, Fallback, [&]() -> R {
    if (!Decode(Word, Length, d->Word))
      return Fallback;
    return Work(d->Session, d->Word);
  });
}

// --- The dictionary ------------------------------------------------------------------------

int DictCheck(EnchantDict *me, const char *const word, size_t len)
{
  return WithWord(me, word, len, -1,
                  [](TEnchantSession &s, const QString &w) { return s.Check(w) ? 0 : 1; });
}

char **DictSuggest(EnchantDict *me, const char *const word, size_t len, size_t *out_n_suggs)
{
  if (out_n_suggs)
    *out_n_suggs = 0;
  return WithWord<char **>(me, word, len, nullptr,
                           [&](TEnchantSession &s, const QString &w) -> char ** {
                             const QStringList words = s.Suggestions(w);
                             if (words.isEmpty())
                               return nullptr;
                             return StringList(words, out_n_suggs);
                           });
}

void DictAddToPersonal(EnchantDict *me, const char *const word, size_t len)
{
  WithWord(me, word, len, 0, [&](TEnchantSession &s, const QString &w) {
    if (!s.AddPersonal(w))
      SetDictError(me, SaveFailed);
    return 0;
  });
}

void DictAddToSession(EnchantDict *me, const char *const word, size_t len)
{
  WithWord(me, word, len, 0, [](TEnchantSession &s, const QString &w) {
    s.AddSession(w);
    return 0;
  });
}

void DictStoreReplacement(EnchantDict *me, const char *const mis, size_t mis_len,
                          const char *const cor, size_t cor_len)
{
  WithWord(me, mis, mis_len, 0, [&](TEnchantSession &s, const QString &m) {
    QString c;
    if (Decode(cor, cor_len, c))
      s.StoreReplacement(m, c);
    return 0;
  });
}

void DictAddToExclude(EnchantDict *me, const char *const word, size_t len)
{
  WithWord(me, word, len, 0, [&](TEnchantSession &s, const QString &w) {
    if (!s.Exclude(w))
      SetDictError(me, SaveFailed);
    return 0;
  });
}

// --- The provider --------------------------------------------------------------------------

// The provider's catalog, shared by every provider object the module hands out (one a broker).
TEnchantCatalog &Catalog()
{
  static TEnchantCatalog catalog;
  return catalog;
}

EnchantDict *ProviderRequestDict(EnchantProvider *me, const char *const tag)
{
  return Guarded<EnchantDict *>(ProviderLock(), nullptr, [&]() -> EnchantDict * {
    if (!tag)
      return nullptr;
    EnsureAppDir();
    const QString file = Catalog().DictionaryFor(QString::fromUtf8(tag));
    if (file.isEmpty())
      return nullptr;
    auto d = std::make_unique<TProviderDict>();
    if (!d->Session.Open(file)) {
      if (me && me->owner)
        enchant_provider_set_error(me, "the Linewright main dictionary could not be opened");
      return nullptr;
    }
    EnchantDict *dict = g_new0(EnchantDict, 1);
    dict->user_data = d.release();
    dict->check = DictCheck;
    dict->suggest = DictSuggest;
    dict->add_to_personal = DictAddToPersonal;
    dict->add_to_session = DictAddToSession;
    dict->store_replacement = DictStoreReplacement;
    dict->add_to_exclude = DictAddToExclude;
    return dict;
  });
}

// The host hands a dictionary back when no call on it runs.
void ProviderDisposeDict(EnchantProvider *, EnchantDict *dict)
{
  try {
    if (!dict)
      return;
    delete DictOf(dict);
    g_free(dict);
  } catch (...) {
  }
}

int ProviderDictionaryExists(EnchantProvider *, const char *const tag)
{
  return Guarded(ProviderLock(), 0, [&] {
    if (!tag)
      return 0;
    EnsureAppDir();
    return Catalog().DictionaryFor(QString::fromUtf8(tag)).isEmpty() ? 0 : 1;
  });
}

char **ProviderListDicts(EnchantProvider *, size_t *out_n_dicts)
{
  if (out_n_dicts)
    *out_n_dicts = 0;
  return Guarded<char **>(ProviderLock(), nullptr, [&]() -> char ** {
    EnsureAppDir();
    QStringList tags;
    for (const TEnchantDictionaryFile &f : Catalog().Dictionaries())
      tags << f.Tag;
    if (tags.isEmpty())
      return nullptr;
    return StringList(tags, out_n_dicts);
  });
}

const char *ProviderIdentify(EnchantProvider *) { return "linewright"; }

const char *ProviderDescribe(EnchantProvider *) { return "Linewright Provider"; }

void ProviderDispose(EnchantProvider *me) { g_free(me); }

} // namespace

extern "C" __attribute__((visibility("default"))) EnchantProvider *init_enchant_provider(void)
{
  try {
    EnchantProvider *provider = g_new0(EnchantProvider, 1);
    provider->dispose = ProviderDispose;
    provider->request_dict = ProviderRequestDict;
    provider->dispose_dict = ProviderDisposeDict;
    provider->dictionary_exists = ProviderDictionaryExists;
    provider->identify = ProviderIdentify;
    provider->describe = ProviderDescribe;
    provider->list_dicts = ProviderListDicts;
    return provider;
  } catch (...) {
    return nullptr;
  }
}
