#pragma once
// The spectrum sub-page of the measurement view: the spectrum chart with its scale buttons
// (REL, FIT, ABS), the maximum-value box of the absolute scale, the show-peak slider with the
// peak label, and the marks panel with its grid.
#include <QString>
#include <QWidget>
#include <memory>

#include "app/ui/component_list.h"
#include "data/queues/sp_tank_q.h"
#include "view/spectrum/sp_exp_sptm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSplitter;
class QTableWidget;
class QToolButton;

namespace orva {

class IniFile;
class SliderSwitch;
class SpectrumChartWidget;
class TSpLang;
class UserPrompts;

class TfrmSptm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxValueItems = 37;

  // Messages go through prompts (Qt message boxes when none); the colour dialog is a Qt colour
  // dialog unless one is given.
  explicit TfrmSptm(QWidget* parent = nullptr, UserPrompts* prompts = nullptr,
                    TSpExpSptm::ColourChooser colourDialog = {});
  ~TfrmSptm() override;

  // The first call creates the chart's bookkeeping over the tank; every call clears the peak.
  void Init(TSPTankQMgr* tank, TSpLang* language, const IniFile* captionIni);
  void AddRecord(TSPTankQItem& entry);
  void SearchPeak(const TSPTankQItem& entry);
  void LoadLanguage(const QString& code);
  void FillMaxValueList();
  void SetAxisTitles(ScaleMode mode);
  // The chosen item's number, or the typed text's when no item is chosen.
  float GetMaxValue() const;

  void ssbRELClick();
  void ssbFITClick();
  void ssbABSClick();
  void cbSptmMaxValueCloseUp(int index);
  void cbSptmMaxValueEnter();
  void cbSptmMaxValueKeyDown(int key);
  void cbMircomolchkClick();
  void srbMarkClick();
  void sSliderShowPeakChanging();
  void Chart1MouseDown(int x, int y);
  void Chart1MouseMove(int x, int y);
  void StringGrid1MouseDown(int x, int y);

  TSpExpSptm* sptm() const { return sptm_.get(); }
  SpectrumChartWidget* chart() const { return Chart1_; }
  QTableWidget* grid() const { return StringGrid1_; }
  const ComponentList& components() const { return components_; }
  bool showPeak() const { return showPeak_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scaleClick(ScaleMode mode);
  QToolButton* addScaleButton(const char* name, const char* caption, void (TfrmSptm::*click)());

  ComponentList components_;
  std::unique_ptr<UserPrompts> ownPrompts_;
  UserPrompts& prompts_;
  TSpExpSptm::ColourChooser colourDialog_;
  TSpLang* language_ = nullptr;
  const IniFile* captionIni_ = nullptr;
  // The bottom axis's title in the language in use.
  QString wavelengthTitle_ = QStringLiteral("Wavelength (nm)");
  bool showPeak_ = false;
  QString savedMaxText_;

  QToolButton* ssbREL_ = nullptr;
  QToolButton* ssbFIT_ = nullptr;
  QToolButton* ssbABS_ = nullptr;
  QComboBox* cbSptmMaxValue_ = nullptr;
  QCheckBox* cbMircomolchk_ = nullptr;
  QRadioButton* srbMark_ = nullptr;
  QLabel* sLabel1_ = nullptr;
  SliderSwitch* sSliderShowPeak_ = nullptr;
  QLabel* slbPeak_ = nullptr;
  QLabel* slPeak_ = nullptr;
  QLabel* slbWidth_ = nullptr;
  QLabel* slWidth_ = nullptr;
  QSplitter* Splitter1_ = nullptr;
  SpectrumChartWidget* Chart1_ = nullptr;
  QWidget* plMark_ = nullptr;
  QTableWidget* StringGrid1_ = nullptr;
  std::unique_ptr<TSpExpSptm> sptm_;
};

}  // namespace orva
