#pragma once
// The record grid of the measurement view: a tool row (the State and Remove menus, the font
// buttons) over the grid `dbgTank`, which shows the record table through a sorting proxy. The
// view binds its own handlers to the grid's clicks and to the four menu items.
#include <QString>
#include <QWidget>

#include "app/ui/component_list.h"
#include "data/items/number_separators.h"

class QAction;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;

namespace orva {

class IniFile;
class TSPTankQMgr;
class TSpExpCDS;
class TSpLang;
struct TSPTankQItem;

class TfrmSpData : public QWidget {
  Q_OBJECT

 public:
  // The grid's font size in points: it starts at 13 pixels high (10 points at 96 dots per
  // inch) and the font buttons keep it within these limits.
  static constexpr int kStartFontSize = 10;
  static constexpr int kLargestFontSize = 14;
  static constexpr int kSmallestFontSize = 8;

  explicit TfrmSpData(QWidget* owner = nullptr);

  // Keeps the queue, the language service and the caption file (none of them owned) and makes
  // the record table the grid shows. Numbers in the cells take the given separators.
  void Init(TSPTankQMgr* queue, TSpLang* language, const IniFile* captionFile, NumberSeparators separators);
  // Init with the separators of the user's regional settings.
  void Init(TSPTankQMgr* queue, TSpLang* language, const IniFile* captionFile);
  // The record table's Add: 1 when a row was appended, 0 when the name has one (or before Init).
  int AddRecord(const TSPTankQItem& entry);
  // Captions and hints of the tool row's buttons and the menu items from the caption file.
  void LoadLanguage(const QString& code);

  void ssbFontUpClick();
  void ssbFontDownClick();
  // Sorts by the clicked column, ascending and descending by turns whatever the column; the
  // clicked title gets the arrow of its direction.
  void dbgTankTitleClick(int field);

  // Row selection and cell editing, which the view switches.
  void SetRowSelect(bool on);
  void SetEditing(bool on);

  int fontSize() const { return fontSize_; }
  // Null before Init.
  TSpExpCDS* table() const { return table_; }
  TSPTankQMgr* queue() const { return queue_; }
  TSpLang* languageService() const { return language_; }
  const ComponentList& components() const { return components_; }

  QTableView* dbgTank = nullptr;
  QAction* S1 = nullptr;
  QAction* S2 = nullptr;
  QAction* miRemoveSelData = nullptr;
  QAction* miRemoveAllData = nullptr;

 private:
  QToolButton* addSpeedButton(QWidget* panel, const char* name, const QString& caption);
  void applyFont();
  void fitColumns();

  ComponentList components_;
  QSortFilterProxyModel* dsSPTank_ = nullptr;
  TSpExpCDS* table_ = nullptr;
  TSPTankQMgr* queue_ = nullptr;
  TSpLang* language_ = nullptr;
  const IniFile* captionFile_ = nullptr;
  int fontSize_ = kStartFontSize;
  // 0: the next title click sorts ascending, 1: descending.
  int sortDescending_ = 0;
};

}  // namespace orva
