#pragma once
// The quick-view sub-page of the measurement view: the entry last measured or chosen, in one of
// its panels (BASIC, CRI bars, CRI polar plot, GAI), picked by radio buttons in its top bar.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/ui/component_list.h"
#include "data/queues/sp_tank_q.h"

class QAbstractItemView;
class QRadioButton;
class QToolButton;

namespace orva {

class TSpLang;
class TfrmBasic;
class TfrmCRI;
class TfrmGAI;
class TTfrmCRI2;

class TfrmQuickView : public QWidget {
  Q_OBJECT

 public:
  // Panel numbers of ShowPanel.
  enum Panel { kBasicPanel = 0, kCriPanel = 1, kGaiPanel = 2, kTm30Choice = 3, kCriPiePanel = 4 };
  static constexpr int kBasicItems = 5;

  explicit TfrmQuickView(QWidget* parent = nullptr);

  void Init(TSPTankQMgr* tank, TSpLang* language);
  // The view's record grid (not owned), whose current row names the entry the BASIC values are
  // refreshed for after the column setup; none leaves them as they are.
  void SetRecordGrid(const QAbstractItemView* grid) { recordGrid_ = grid; }
  // Keeps the flags and reloads the BASIC item names for the lux wording.
  void SetDevice(std::uint8_t luxFlag, std::uint8_t specialModel);
  // The entry on every panel.
  void ShowRecord(const TSPTankQItem& entry, std::uint8_t luxFlag);
  // The entry of that name with the frame's lux flag; nothing when there is none.
  void ShowRecordByName(const QString& name);
  void ShowPanel(int n);
  // The BASIC item names from [BASIC_INFO] COLUMN1 ... COLUMN5 of the settings file, "LUX" and
  // "Lv" swapped by the flag (and written back), each as its canonical item name.
  void LoadBasicItems(std::uint8_t luxFlag);
  // The BASIC values of the entry of that name.
  void RefreshBasicValues(const QString& name);

  void srbBASICClick();
  void srbCRIClick();
  void srbGAIClick();
  void fkClick();
  void srbCIR2Click();
  // The BASIC panel's column setup; after a commit the item names are read again and the
  // values shown for the grid's current row.
  void ssbBASIClistClick();

  TfrmBasic* basic() const { return basic_; }
  TfrmCRI* cri() const { return cri_; }
  TfrmGAI* gai() const { return gai_; }
  TTfrmCRI2* criPie() const { return criPie_; }
  std::uint8_t luxFlag() const { return luxFlag_; }
  std::uint8_t specialModel() const { return specialModel_; }
  const ComponentList& components() const { return components_; }

 private:
  QRadioButton* addRadio(const char* name, const char* caption, void (TfrmQuickView::*click)());

  ComponentList components_;
  TSPTankQMgr* tank_ = nullptr;
  TSpLang* language_ = nullptr;
  const QAbstractItemView* recordGrid_ = nullptr;
  std::uint8_t luxFlag_ = 1;
  std::uint8_t specialModel_ = 0;
  QWidget* plBasic_ = nullptr;
  QWidget* plCRI_ = nullptr;
  QWidget* plGAI_ = nullptr;
  QWidget* plCRI2_ = nullptr;
  TfrmBasic* basic_ = nullptr;
  TfrmCRI* cri_ = nullptr;
  TfrmGAI* gai_ = nullptr;
  TTfrmCRI2* criPie_ = nullptr;
};

}  // namespace orva
