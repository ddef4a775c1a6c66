// Suggestion quality per language, beside libhunspell on the same words: misspellings made from
// the dictionary's own words by one random edit, the share of them whose word comes first (top1)
// or among the first five (top5), and the median CPU time per request.
//
//   bench_languages --wdm NAME.wdm --words LIST --dic X.dic [--aff X.aff] [--count N]
//                   [--seed S] [--pairs FILE] [--dump FILE]
//
// LIST is the word list the dictionary was compiled from (wdmc --save-words). N words (1,000)
// are drawn from it with the seed S, each of at least three letters; one edit (insert, delete,
// substitute or swap, the letters drawn from the list's own, as often as the list uses them)
// makes the misspelling. Only misspellings both spellers refuse are measured: Hunspell's
// compounding accepts some that the expanded list lacks. --pairs FILE measures the
// "wrong->right" lines of FILE (codespell's format) instead, where the list holds the right word
// and refuses the wrong one, N of them at an even stride. --dump FILE writes every misspelling
// with Linewright's suggestions, one a line, for comparing two builds word for word.
#include "wrMainDictionary.h"
#include "wrSpellBase.h"

#include <hunspell.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iconv.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct TMisspelling {
  QString Wrong, Right;
};

struct TScore {
  int Top1 = 0, Top5 = 0;
  double MedianMs = 0;
};

// The thread's CPU time: on a shared, loaded machine wall time measures the neighbours.
double ThreadMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QStringList ReadLines(const QString &Name)
{
  QFile f(Name);
  if (!f.open(QIODevice::ReadOnly))
    qFatal("cannot read %s", qPrintable(Name));
  QStringList lines;
  for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const QString t = l.trimmed();
    if (!t.isEmpty() && !t.startsWith(u'#'))
      lines << t;
  }
  return lines;
}

bool AllLetters(const QString &W)
{
  return std::all_of(W.begin(), W.end(), [](QChar c) { return c.isLetter() || c.isMark(); });
}

// One random edit of a word; draws are rng() % n, the same on every standard library.
QString Misspell(const QString &W, const QString &Letters, std::mt19937 &Rng)
{
  const auto pick = [&](qsizetype n) { return qsizetype(Rng() % quint32(n)); };
  QString w = W;
  const QChar letter = Letters[pick(Letters.size())];
  switch (Rng() % 4) {
  case 0: // insert
    w.insert(pick(w.size() + 1), letter);
    break;
  case 1: // delete
    w.remove(pick(w.size()), 1);
    break;
  case 2: { // substitute
    const qsizetype at = pick(w.size());
    w[at] = w[at].isUpper() ? letter.toUpper() : letter;
    break;
  }
  default: { // swap two neighbours
    const qsizetype at = pick(w.size() - 1);
    std::swap(w[at], w[at + 1]);
    break;
  }
  }
  return w;
}

// Hunspell in process, talking the dictionary's own encoding.
class THunspell {
public:
  THunspell(const QString &Aff, const QString &Dic)
      : FHandle(
            Hunspell_create(QFile::encodeName(Aff).constData(), QFile::encodeName(Dic).constData()))
  {
    FEncoding = QString::fromLatin1(Hunspell_get_dic_encoding(FHandle));
    if (FEncoding.compare(u"UTF-8"_qs, Qt::CaseInsensitive) != 0) {
      FToDic = iconv_open(FEncoding.toLatin1().constData(), "UTF-8");
      FFromDic = iconv_open("UTF-8", FEncoding.toLatin1().constData());
    }
  }
  ~THunspell()
  {
    if (FToDic != iconv_t(-1))
      iconv_close(FToDic);
    if (FFromDic != iconv_t(-1))
      iconv_close(FFromDic);
    Hunspell_destroy(FHandle);
  }
  THunspell(const THunspell &) = delete;
  THunspell &operator=(const THunspell &) = delete;

  bool Spell(const QString &W) { return Hunspell_spell(FHandle, Encode(W).c_str()) != 0; }
  QStringList Suggest(const QString &W)
  {
    char **list = nullptr;
    const int n = Hunspell_suggest(FHandle, &list, Encode(W).c_str());
    QStringList words;
    for (int i = 0; i < n; ++i)
      words << Decode(list[i]);
    Hunspell_free_list(FHandle, &list, n);
    return words;
  }

private:
  static std::string Convert(iconv_t Cd, const std::string &In)
  {
    std::string out(In.size() * 4 + 8, '\0');
    char *in = const_cast<char *>(In.data());
    size_t inLeft = In.size(), outLeft = out.size();
    char *o = out.data();
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(Cd, &in, &inLeft, &o, &outLeft) == size_t(-1))
      return std::string("?"); // a word the encoding cannot hold: no answer
    out.resize(out.size() - outLeft);
    return out;
  }
  std::string Encode(const QString &W)
  {
    const std::string utf8 = W.toStdString();
    return FToDic == iconv_t(-1) ? utf8 : Convert(FToDic, utf8);
  }
  QString Decode(const char *S)
  {
    return FFromDic == iconv_t(-1) ? QString::fromUtf8(S)
                                   : QString::fromStdString(Convert(FFromDic, S));
  }

  Hunhandle *FHandle;
  QString FEncoding;
  iconv_t FToDic = iconv_t(-1), FFromDic = iconv_t(-1);
};

// The check session as the main window configures it (phonetic depth 2, distance 4, divisor 2)
// over this one main dictionary.
std::unique_ptr<TWrightSpellBase> NewSession(const QString &Wdm)
{
  const QFileInfo info(Wdm);
  auto s = std::make_unique<TWrightSpellBase>();
  s->SetConfigStorage(csNone);
  TStringList dirs;
  dirs.Add(info.absolutePath());
  s->SetConfigDictionaryDir(dirs);
  TStringList main;
  main.Add(info.fileName());
  s->SetConfigDefaultMain(main);
  s->SetConfigDefaultCustom(TStringList());
  s->SetConfigDefaultActiveCustom(QString());
  s->SetConfigUseMSWordCustom(false);
  s->SetSuggestionsLearning(false);
  s->SetKeepDictionariesActive(true);
  s->SetPhoneticMaxDistance(4);
  s->SetPhoneticDivisor(2);
  s->SetPhoneticDepth(2);
  return s;
}

TScore Measure(const std::vector<TMisspelling> &List,
               const std::function<QStringList(const QString &)> &Suggest,
               std::vector<QStringList> *Answers = nullptr)
{
  TScore score;
  std::vector<double> ms;
  for (const TMisspelling &m : List) {
    const double start = ThreadMs();
    const QStringList s = Suggest(m.Wrong);
    ms.push_back(ThreadMs() - start);
    const qsizetype at = s.indexOf(m.Right);
    score.Top1 += at == 0;
    score.Top5 += at >= 0 && at < 5;
    if (Answers)
      Answers->push_back(s);
  }
  std::sort(ms.begin(), ms.end());
  score.MedianMs = ms.empty() ? 0 : ms[ms.size() / 2];
  return score;
}

int Usage()
{
  std::fputs("usage: bench_languages --wdm NAME.wdm --words LIST --dic X.dic [--aff X.aff]\n"
             "                       [--count N] [--seed S] [--pairs FILE] [--dump FILE]\n",
             stderr);
  return 2;
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  QString wdm, wordsFile, dic, aff, pairs, dump;
  int count = 1000;
  quint32 seed = 20261211;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString &a = args[i];
    if (i + 1 >= args.size())
      return Usage();
    const QString v = args[++i];
    if (a == u"--wdm")
      wdm = v;
    else if (a == u"--words")
      wordsFile = v;
    else if (a == u"--dic")
      dic = v;
    else if (a == u"--aff")
      aff = v;
    else if (a == u"--count")
      count = v.toInt();
    else if (a == u"--seed")
      seed = v.toUInt();
    else if (a == u"--pairs")
      pairs = v;
    else if (a == u"--dump")
      dump = v;
    else
      return Usage();
  }
  if (wdm.isEmpty() || wordsFile.isEmpty() || dic.isEmpty() || count <= 0)
    return Usage();
  if (aff.isEmpty())
    aff = dic.chopped(4) + u".aff"_qs;

  const QStringList words = ReadLines(wordsFile);
  const QSet<QString> known(words.begin(), words.end());
  auto session = NewSession(wdm);
  THunspell hunspell(aff, dic);
  const auto refused = [&](const QString &w) {
    return !known.contains(w) && !session->WordAcceptable(w) && !hunspell.Spell(w);
  };

  std::vector<TMisspelling> list;
  int drawn = 0;
  if (pairs.isEmpty()) {
    QStringList candidates;
    QString letters; // every letter of the list as often as it occurs, in lower case
    for (const QString &w : words) {
      if (w.size() >= 3 && AllLetters(w))
        candidates << w;
      for (const QChar c : w)
        if (c.isLetter())
          letters += c.toLower();
    }
    if (candidates.isEmpty())
      qFatal("no words of three letters or more in %s", qPrintable(wordsFile));
    std::mt19937 rng(seed);
    for (; drawn < count; ++drawn) {
      const QString &right = candidates[qsizetype(rng() % quint32(candidates.size()))];
      const QString wrong = Misspell(right, letters, rng);
      if (refused(wrong))
        list.push_back({wrong, right});
    }
  } else {
    std::vector<TMisspelling> eligible;
    for (const QString &line : ReadLines(pairs)) {
      const qsizetype arrow = line.indexOf(u"->"_qs);
      if (arrow <= 0)
        continue;
      const QString wrong = line.left(arrow).trimmed(), right = line.mid(arrow + 2).trimmed();
      if (!right.contains(u',') && AllLetters(wrong) && known.contains(right))
        eligible.push_back({wrong, right});
    }
    // N at an even stride through the file's order.
    const size_t stride = std::max<size_t>(1, eligible.size() / size_t(count));
    for (size_t i = 0; i < eligible.size() && drawn < count; i += stride, ++drawn)
      if (refused(eligible[i].Wrong))
        list.push_back(eligible[i]);
  }

  // The first request opens the dictionary; it is not measured.
  TStringList warm;
  session->Suggest(u"warmup"_qs, warm);
  std::vector<QStringList> answers;
  const TScore ours = Measure(
      list,
      [&](const QString &w) {
        TStringList s;
        session->Suggest(w, s);
        return s.ToQStringList();
      },
      &answers);
  const TScore theirs = Measure(list, [&](const QString &w) { return hunspell.Suggest(w); });

  const double n = double(std::max<size_t>(1, list.size()));
  std::printf("%-10s %5zu of %5d | Linewright top1 %5.1f %% top5 %5.1f %% median %7.3f ms | "
              "Hunspell top1 %5.1f %% top5 %5.1f %% median %7.3f ms\n",
              qPrintable(QFileInfo(wdm).completeBaseName()), list.size(), drawn,
              100.0 * ours.Top1 / n, 100.0 * ours.Top5 / n, ours.MedianMs, 100.0 * theirs.Top1 / n,
              100.0 * theirs.Top5 / n, theirs.MedianMs);

  // What the session's first suggestion request after a load pays for the letters.
  TMainDictionary letters;
  letters.SetFilename(wdm);
  letters.SetLoaded(true);
  const double lettersStart = ThreadMs();
  const QString found = letters.Letters();
  std::printf("%-10s letters %.2f ms, %lld nodes: %s\n",
              qPrintable(QFileInfo(wdm).completeBaseName()), ThreadMs() - lettersStart,
              qint64(letters.NodeCount()), qPrintable(found));

  if (!dump.isEmpty()) {
    QFile f(dump);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      qFatal("cannot write %s", qPrintable(dump));
    for (size_t i = 0; i < list.size(); ++i)
      f.write(
          (list[i].Wrong + u'\t' + list[i].Right + u'\t' + answers[i].join(u'|') + u'\n').toUtf8());
  }
  return 0;
}
