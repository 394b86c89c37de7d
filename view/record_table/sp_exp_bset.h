#pragma once
// The column-setup dialog: which measurement items a page shows in its fixed slots. Each user
// (the basic quick view, the binning, checker and logging pages) holds its own, calls SetPage,
// FillAvailable, shows it modally and then asks TakeCommitted; on true it reads its section of
// the settings file again.
#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

#include "app/ini/ini_file.h"
#include "app/ui/component_list.h"
#include "app/ui/user_prompts.h"

class QListWidget;
class QToolButton;

namespace orva {

// Whether the slot list and the item list of any column-setup dialog have been clicked in this
// program run; Up and Down count a chosen slot only after the slot list has been.
struct ColumnSetupClicks {
  std::atomic<bool> slotList{false};
  std::atomic<bool> availableList{false};
};

// The program's own pair, shared by every dialog that is given no other.
ColumnSetupClicks& ProgramColumnSetupClicks();

class TSpExpBSet : public QDialog {
  Q_OBJECT

 public:
  // Messages and the caption come from the language file at languageFilePath (the program's
  // when empty) in the language set by SetLanguageCode. Without prompts the dialog shows its
  // messages in Qt boxes of its own; without clicks it uses the program's.
  explicit TSpExpBSet(QWidget* owner = nullptr, UserPrompts* prompts = nullptr,
                      QString languageFilePath = QString(), ColumnSetupClicks* clicks = nullptr);
  ~TSpExpBSet() override;

  void SetLanguageCode(const QString& code);
  // Reads messages and captions from the language file at path from now on.
  void UseLanguageFile(const QString& path);
  // The main window's byte that is 1 while the measurement view is shown; none reads as 0.
  void SetViewActiveFlag(const std::uint8_t* flag) { viewActive_ = flag; }

  // Stores the page, captions the dialog and its buttons and loads the page's slots from the
  // settings file.
  // A page number without slots is only stored.
  void SetPage(int page);
  // Stores the page and fills the list of items to choose from; the first is selected.
  void FillAvailable(int page, int luxFlag, int specialModel);
  // Whether the last run ended with Commit; clears it.
  bool TakeCommitted();

  int page() const { return page_; }
  const ComponentList& components() const { return components_; }

  void tbCommitClick();
  void tbCancelClick();
  void slbAllClick();
  void slbBasicClick();
  void ssbRightClick();
  void ssbUpClick();
  void ssbDownClick();

 protected:
  // Closing the window: hidden with OK, the committed flag as it is.
  void reject() override;

 private:
  QToolButton* addButton(const char* name, const char* vclClass, const QString& caption, int icon);
  void placeSlotList(int height);
  void LoadSlots();
  void MoveSlot(int step);
  QString GetMsg(const char* key) const;
  void tell(const char* key) const;

  std::unique_ptr<UserPrompts> ownPrompts_;
  UserPrompts& prompts_;
  IniFile languageFile_;
  QString languageCode_;
  ColumnSetupClicks& clicks_;
  const std::uint8_t* viewActive_ = nullptr;
  ComponentList components_;
  int page_ = 0;
  std::uint8_t committed_ = 0;

  QListWidget* slbAll_ = nullptr;
  QListWidget* slbBasic_ = nullptr;
  QToolButton* ssbUp_ = nullptr;
  QToolButton* ssbDown_ = nullptr;
};

}  // namespace orva
