// The live menu of the check session: built through overridable steps so that the widget
// layer supplies a real menu and this layer stays QtCore-only.
#include "wrSpellBase.h"

#include "wrCustomDictionary.h"

#include <QVariant>
#include <memory>

namespace {

// Frees the default menu and clears the showing mark however ShowPopupMenu ends.
class TPopupGuard {
public:
  TPopupGuard(bool &Showing, QObject *&Menu) : FShowing(Showing), FMenu(Menu) { FShowing = true; }
  ~TPopupGuard()
  {
    delete FMenu;
    FMenu = nullptr;
    FShowing = false;
  }
  TPopupGuard(const TPopupGuard &) = delete;
  TPopupGuard &operator=(const TPopupGuard &) = delete;

private:
  bool &FShowing;
  QObject *&FMenu;
};

} // namespace

TSpellPopupOption TWrightSpellBase::ShowPopupMenu(QObject *Sender, TSpellPopupOptions Options,
                                                  qint32 XPos, qint32 YPos, QString &Text)
{
  if (Text.isEmpty() || FPopupShowing)
    return spCancel;
  QObject *menu = nullptr;
  TPopupGuard guard(FPopupShowing, menu);
  EnsureConfigurationLoaded();
  const QString misspelled = Text;
  const TCustomDictionary *active = FActiveCustom.get();

  // The menu lives for this call only, a handler's menu too.
  menu = PopupCreateMenu(Sender);
  AddPopupMenuItems(menu, Options, misspelled, active);
  RunPopupMenu(menu, XPos, YPos);
  TSpellPopupOption outcome = PopupChoice(misspelled, Text);
  if (OnPopupResult)
    OnPopupResult(this, misspelled, Text, outcome);
  outcome = RecordPopupOutcome(outcome, misspelled, Text);

  FOnPopupResultList.PopupResult = outcome;
  FOnPopupResultList.Notify(this);
  return outcome;
}

void TWrightSpellBase::AddPopupMenuItems(QObject *menu, TSpellPopupOptions options,
                                         const QString &misspelled, const TCustomDictionary *active)
{
  // PopupAddMenuItem's two flags are Enable and HasChildren.
  const auto addItem = [&](const QString &caption, bool enable, qint32 tag) {
    PopupAddMenuItem(menu, nullptr, caption, enable, false, tag);
  };
  const auto addCommand = [&](TSpellLanguageString caption, TSpellPopupOption tag) {
    addItem(GetString(caption), true, tag);
  };
  const QString separator = QStringLiteral("-");

  TStringList suggestions;
  if (options.Contains(spReplace)) {
    BuildSuggestions(misspelled, 5, suggestions);
    for (int i = 0; i < suggestions.Count(); ++i)
      addItem(suggestions.Strings(i), true, spReplace);
    if (suggestions.Count() == 0)
      addItem(GetString(TSpellLanguageString::lsMnNoSuggestions), false, 0);
    addItem(separator, true, 0);
  }
  if (options.Contains(spIgnore))
    addCommand(TSpellLanguageString::lsMnIgnore, spIgnore);
  if (options.Contains(spIgnoreAll))
    addCommand(TSpellLanguageString::lsMnIgnoreAll, spIgnoreAll);
  if (options.Contains(spAdd))
    addItem(GetString(TSpellLanguageString::lsMnAdd), active != nullptr, spAdd);
  addItem(separator, true, 0);
  const auto addSubmenu = [&](TSpellLanguageString caption, TSpellPopupOption tag) {
    QObject *header = PopupAddMenuItem(menu, nullptr, GetString(caption), true, true, 0);
    for (int i = 0; i < suggestions.Count(); ++i)
      PopupAddMenuItem(menu, header, suggestions.Strings(i), true, false, tag);
  };
  if (options.Contains(spChangeAll) && suggestions.Count() > 0)
    addSubmenu(TSpellLanguageString::lsMnChangeAll, spChangeAll);
  if (options.Contains(spAutoCorrect) && suggestions.Count() > 0 && active)
    addSubmenu(TSpellLanguageString::lsMnAutoCorrect, spAutoCorrect);
  if (options.Contains(spDialog))
    addCommand(TSpellLanguageString::lsMnSpelling, spDialog);
}

void TWrightSpellBase::RunPopupMenu(QObject *menu, qint32 xPos, qint32 yPos)
{
  BeginWork();
  FPopupAction = 0;
  FPopupWord.clear();
  qint32 action = 0;
  QString word;
  PopupDoMenu(menu, xPos, yPos, action, word);
  if (action != 0 || !word.isEmpty()) {
    FPopupAction = action;
    FPopupWord = word;
  }
  EndWork();
}

TSpellPopupOption TWrightSpellBase::PopupChoice(const QString &misspelled, QString &text)
{
  // The dictionary may have been closed while the menu was up (a check ended meanwhile).
  TCustomDictionary *active = FActiveCustom.get();
  switch (FPopupAction) {
  case spDialog:
    return spDialog;
  case spAutoCorrect:
    if (!active)
      return spCancel;
    active->AddAutoCorrect(misspelled, FPopupWord);
    LearnSuggestion(misspelled, FPopupWord);
    text = FPopupWord;
    return spAutoCorrect;
  case spChangeAll:
    text = FPopupWord;
    return spChangeAll;
  case spAdd:
    return active ? spAdd : spCancel;
  case spIgnoreAll:
    return spIgnoreAll;
  case spIgnore:
    return spIgnore;
  case spReplace:
    text = FPopupWord;
    return spReplace;
  default:
    return spCancel;
  }
}

TSpellPopupOption TWrightSpellBase::RecordPopupOutcome(TSpellPopupOption outcome,
                                                       const QString &misspelled,
                                                       const QString &text)
{
  TCustomDictionary *active = FActiveCustom.get();
  switch (outcome) {
  case spAutoCorrect:
    if (!active)
      return spCancel; // a handler chose it without a dictionary to hold it
    active->AddAutoCorrect(misspelled, text);
    LearnSuggestion(misspelled, text);
    break;
  case spChangeAll:
    if (FInternalCustom)
      FInternalCustom->AddAutoCorrect(misspelled, text);
    LearnSuggestion(misspelled, text);
    break;
  case spAdd:
    if (!active)
      return spCancel;
    active->AddIgnore(text);
    break;
  case spIgnoreAll:
    if (FInternalCustom)
      FInternalCustom->AddIgnore(text);
    break;
  case spReplace:
    LearnSuggestion(misspelled, text);
    break;
  default:
    break;
  }
  return outcome;
}

void TWrightSpellBase::PopupItemClick(QObject *Sender)
{
  if (!Sender)
    return;
  FPopupAction = Sender->property("Tag").toInt();
  FPopupWord = Sender->property("Caption").toString();
}

QObject *TWrightSpellBase::PopupCreateMenu(QObject *Owner)
{
  QObject *menu = nullptr;
  if (OnPopupCreateMenu) {
    OnPopupCreateMenu(this, Owner, menu);
    return menu;
  }
  return new QObject();
}

QObject *TWrightSpellBase::PopupAddMenuItem(QObject *Menu, QObject *SubMenu, const QString &Caption,
                                            bool Enable, bool HasChildren, qint32 Tag)
{
  QObject *item = nullptr;
  if (OnPopupAddMenuItem) {
    OnPopupAddMenuItem(this, Menu, SubMenu, Caption, Enable, HasChildren, Tag, item);
    return item;
  }
  if (OnPopupCreateMenu)
    return nullptr;
  QObject *parent = SubMenu ? SubMenu : Menu;
  if (!parent)
    return nullptr;
  item = new QObject(parent);
  item->setProperty("Caption", Caption);
  item->setProperty("Enabled", Enable);
  item->setProperty("HasChildren", HasChildren);
  item->setProperty("Tag", Tag);
  return item;
}

void TWrightSpellBase::PopupDoMenu(QObject *Menu, qint32 XPos, qint32 YPos, qint32 &PopupAction,
                                   QString &PopupWord)
{
  PopupAction = 0;
  PopupWord.clear();
  if (OnPopupDoMenu)
    OnPopupDoMenu(this, Menu, XPos, YPos, PopupAction, PopupWord);
  // Without a handler this layer has nothing to show; the widget layer pops the menu up.
}
