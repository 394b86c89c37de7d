#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "binning/single_meter_page.h"
#include "data/bins/bin_records.h"
#include "data/queues/bin_tank_q.h"
#include "view/cie/sp_exp_cie.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace orva {

class CieDiagramImage;
class SliderSwitch;
class TBinEdt;
class TSpExpBSet;
class TSpExpCIE;

// The binning page: measures the handed meter, plots the chromaticity on a CIE 1931 and a CIE
// 1976 diagram, names every bin of the set that holds it ("BIN: A,B"), gives its ellipse step and
// shows five chosen quantities of [BIN_INFO]. It loads and saves bin sets and results, opens the
// bin editor, and writes the set into a meter that classifies by itself. The set lives three
// times: in the editor (the copy that is saved) and in each painter's classifier.
class TframeBin : public SingleMeterPage {
  Q_OBJECT

 public:
  static constexpr int kQuantities = 5;
  // Writes a bin file into a meter's storage; true when the meter took it.
  using DeviceUpload = std::function<bool(DeviceContext& device, const QString& path, int storage)>;

  // The bin editor it makes is owned by `owner`, the main window. Without an upload the meter
  // upload reports failure.
  TframeBin(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
            std::uint8_t* passSound, std::int32_t* averagingCount, UserPrompts* prompts = nullptr,
            FileChooser* files = nullptr, QString programFolder = QString(), DeviceUpload upload = {});
  ~TframeBin() override;

  // Called by the main window.
  void ResizeDiagrams();
  void LoadLastBinFile();
  void SaveLastBinFile();
  void LoadLanguage(const QString& code);

  // Operations of the page.
  TBinTankQItem* CaptureAndClassify();
  void Classify(const TBinTankQItem& entry);
  void ShowValues(const TBinTankQItem& entry);
  void RemoveFirstEntry();
  void LoadQuantities(std::uint8_t illuminance);
  static bool CheckBinFileHeader(const QString& path);
  // Writes the first sheet of a workbook source as TAB-separated text into target; a source that
  // is no workbook leaves target empty. False when the source cannot be read or target written.
  static bool BinFileCheckComMethod(const QString& source, const QString& target);
  // "BIN_" before the file name ("/data/set.xls" becomes "/data/BIN_set.xls").
  static QString AddSavePrefix(const QString& path);
  void OpenEditor(bool ellipsePanel);
  // Loads a bin file into both painters and the editor; false, with the set unchanged, when it is
  // neither a bin text file nor a workbook holding one.
  bool LoadBinSet(const QString& path);
  // Loads a measurement file as the shown result; null when the queue refuses it, with why.
  TBinTankQItem* LoadMeasurement(const QString& path, ReadRefusal* why = nullptr);
  // Writes the editor's set; the real write result.
  bool SaveBinSet(const QString& path);

  // The meter upload and its checks.
  bool PrepareDeviceBinFile(const QString& path);
  static bool BinFitsDeviceWindow(const BinQuad& corners);
  bool EllipseFitsDeviceWindow(float cx, float cy, float a, float b, float angle) const;

  // Handlers.
  void sbtnBinCaptureClick();
  void miBinLoadBinClick();
  void miBinLoadMKClick();
  void miBinSaveDataClick();
  void miBinSaveImageClick();
  void ssbBINlistClick();
  void sslBinElpsSliderChange();
  void cbElpsStepCloseUp();
  void srbCIE1931Click();
  void srbCIE1976Click();
  void sbtnZoomInClick();
  void sbtnZoomOutClick();
  void sbtnZoomFitClick();
  void sbtnLoadBinDeviceClick();
  void sButton6Click();
  void sbtnCrossClick();
  void sbtnZoomFitBinClick();
  void sButton3Click();
  void sButton5Click();
  void sbtnBinCapture2Click();
  void tbtnBinSaveResultClick();

  TBinEdt* binEditor() const { return binEditor_; }
  TSpExpCIE* cie1931() const { return cie1931_.get(); }
  TSpExpCIE* cie1976() const { return cie1976_.get(); }
  const TBinTankQMgr& queue() const { return queue_; }
  const TBinTankQItem* currentEntry() const { return currentEntry_; }
  int ellipseMode() const { return ellipseMode_; }
  TSpExpCIE* painterOf(const CieDiagramImage* image) const;

 protected:
  void deviceChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildToolbar();
  QWidget* buildResults();
  QWidget* buildDiagrams();
  QToolButton* addSpeedButton(QWidget* parent, const char* name, const QString& caption);
  void fitImage(QWidget* panel, CieDiagramImage* image, TSpExpCIE* painter);
  template <class Action>
  void onBothPainters(Action action);
  template <class Action>
  void onVisiblePainters(Action action);
  void showResult(const TBinTankQItem& entry);
  bool saveResultImage(bool fullWindow, bool pageMessages);

  QString programFolder_;
  DeviceUpload upload_;
  std::uint8_t* passSound_;
  TBinTankQMgr queue_;
  TBinEdt* binEditor_ = nullptr;
  TSpExpBSet* columnSetup_ = nullptr;
  std::unique_ptr<TSpExpCIE> cie1931_;
  std::unique_ptr<TSpExpCIE> cie1976_;
  QWidget* plCIE1931_ = nullptr;
  QWidget* plCIE1976_ = nullptr;
  CieDiagramImage* imgCIE1931_ = nullptr;
  CieDiagramImage* imgCIE1976_ = nullptr;
  QRadioButton* srbCIE1931_ = nullptr;
  QRadioButton* srbCIE1976_ = nullptr;
  std::array<QLabel*, kQuantities> names_{};
  std::array<QLabel*, kQuantities> values_{};
  QGroupBox* sgbElps_ = nullptr;
  QLabel* slSDCM_ = nullptr;
  QLabel* slbBinName_ = nullptr;
  QLabel* slblBinName_ = nullptr;
  SliderSwitch* sslBinElps_ = nullptr;
  QLabel* slElpsStep_ = nullptr;
  QComboBox* cbElpsStep_ = nullptr;
  QToolButton* sbtnLoadBinDevice_ = nullptr;
  QLineEdit* sedtX_ = nullptr;
  QLineEdit* sedtY_ = nullptr;
  QPlainTextEdit* sMemoBin_ = nullptr;
  int ellipseMode_ = 0;
  std::uint8_t editorPrepared_ = 0;
  TBinTankQItem* currentEntry_ = nullptr;
  // The current entry once it has left the queue.
  std::unique_ptr<TBinTankQItem> shownEntry_;
};

template <class Action>
inline void TframeBin::onBothPainters(Action action) {
  action(*cie1931_);
  action(*cie1976_);
}

template <class Action>
inline void TframeBin::onVisiblePainters(Action action) {
  if (!plCIE1931_->isHidden()) action(*cie1931_);
  if (!plCIE1976_->isHidden()) action(*cie1976_);
}

}  // namespace orva
