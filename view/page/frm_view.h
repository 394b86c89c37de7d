#pragma once
// The measurement view page: a toolbar with the capture and exposure controls over the spectrum
// chart and the diagrams, the record table and the quick views. It measures every meter it is
// handed at once, keeps the results in its own queue and shows each on all four sub-frames.
#include <QSize>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/tasks/parallel_tasks.h"
#include "app/ui/page_frame.h"
#include "data/queues/sp_tank_q.h"
#include "view/page/view_files_splitters.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;

namespace orva {

struct DeviceContext;
class TfrmCIE;
class TfrmQuickView;
class TfrmSpData;
class TfrmSptm;
class TSpExpCDS;
class TSpExpCIE;
class TSpExpSptm;
class UserPrompts;
class ViewContinuousCapture;
class ViewFileDialogs;
class ViewFiles;
class ViewReportWriters;
class ViewReports;
class ViewContinuousHost;
class ViewPrompts;
struct TChkTankQ;

namespace platform {
class Clock;
}

// What the page is built with beside the main window's shared values; every field may stay
// empty in the program.
struct ViewSetup {
  // Plain messages and beeps of the page go to the main window's prompts when there are some.
  UserPrompts* windowPrompts = nullptr;
  // Every box and dialog of the page; Qt's (over windowPrompts) when none.
  ViewPrompts* prompts = nullptr;
  // The file dialogs and questions of the load, save and report commands; Qt's when none.
  ViewFileDialogs* fileDialogs = nullptr;
  // Times the wait for the meters; the system clock when none.
  platform::Clock* clock = nullptr;
  // Where the diagram pictures are looked for; the executable's folder when empty.
  QString programFolder;
};

class TfrmView : public PageFrame {
  Q_OBJECT

 public:
  using DeviceList = std::vector<std::shared_ptr<DeviceContext>>;
  static constexpr int kMaxDevices = TSPTankQMgr::kMeterPositions;
  // The page's averaged-capture count box offers 1 to this.
  static constexpr int kMaxAveragedCaptures = 10;

  TfrmView(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
           std::uint8_t* passSound, std::int32_t* averagingCount, ViewSetup setup = {});
  ~TfrmView() override;

  // The meters in the order of the list (at most 16); no list keeps no meter. A list without
  // meters acts as no list. The exposure list is made again and automatic mode comes back.
  void SetDevices(const DeviceList* devices, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevices with no list, the illuminance flag the view has and no special model.
  void ClearDevices();
  void ResizeDiagrams();
  // Ends a continuous capture; true when its engine stopped.
  bool StopCapture();
  // The Continuous button clicked: down starts a continuous capture, up stops it.
  void sbtnConCaptureClick();
  // The result timer's tick: a finished cycle of the engine shown in the meters' entries.
  void Timer1Timer();
  // The continuous capture and its engine, made on first use.
  ViewContinuousCapture& continuousCapture();
  TChkTankQ& scheduler();
  // The panel sizes of the last run, placed when the page is first shown.
  void LoadSplitterSizes();
  void SaveSplitterSizes();
  // The report forms the report commands write with (not owned).
  void SetReportWriters(ViewReportWriters* writers);
  // The Save button of a row that was measured here.
  void SaveRecordFile(TSPTankQItem& entry);
  ViewFiles* files() const { return files_.get(); }
  ViewReports* reports() const { return reports_.get(); }
  // Re-captions the view's own components and keeps the code.
  void LoadLanguage(const QString& code);

  // Measures every meter at once; one new entry per meter that measured, the last of them
  // current and drawn. The newest entry, or none when nothing was measured (with its message).
  TSPTankQItem* CaptureOnce();

  // On every sub-frame at once.
  void ShowNewRecord(TSPTankQItem& entry);
  // Entries drawn again and shown, the quick view showing the last; each sub-frame draws once.
  void RefreshRecords(std::span<TSPTankQItem* const> entries);
  void ToggleHighlight(const QString& name);
  void SetRecordShown(const QString& name, bool shown);
  void ShowRecord(const QString& name);
  void HideRecord(const QString& name);
  void HideAllRecords();
  int CountShownRecords() const;
  // Takes the entry out of the queue and every sub-frame, and forgets every reference the page
  // kept to it; true when the queue had it.
  bool RemoveRecord(const QString& name);

  std::int32_t GetExposureCode() const;
  void SetAutoMode(bool on);
  void FillExposureList();
  void SetLuxLabels(std::uint8_t illuminance);
  void BeepIfEnabled();

  void sbtnCaptureClick();
  void sbtnAutoClick();
  void sbtnManualClick();
  // Enter (Qt::Key_Return or Qt::Key_Enter) in any of the four boxes checks cbExpTime's text.
  void cbExpTimeKeyDown(int key);
  void cbExpTimeCloseUp();
  void sSpeedButton2Click();

  // The record grid: the mouse-up comes before the cell click of the same click. Positions are
  // in the grid viewport's pixels; a column is the table's field.
  void frmSpData1dbgTankMouseUp(Qt::MouseButton button, int x, int y);
  void frmSpData1dbgTankCellClick(int column);
  void frmSpData1S1Click();
  void frmSpData1S2Click();
  void frmSpData1miRemoveSelDataClick();
  void frmSpData1miRemoveAllDataClick();
  void SelectAll();
  void SelectNone();
  void RemoveTicked();
  void RemoveAll();

  const DeviceList& devices() const { return devices_; }
  std::uint8_t illuminance() const { return illuminance_; }
  std::int32_t specialModel() const { return specialModel_; }
  bool mixedUnits() const { return mixedUnits_; }
  std::uint8_t autoExposure() const { return autoExposure_; }
  std::int32_t exposureCode() const { return exposureCode_; }
  int deviceSlot(int position) const { return deviceSlots_[static_cast<std::size_t>(position)]; }
  TSPTankQMgr& queue() { return queue_; }
  TSPTankQItem* currentEntry() const { return currentEntry_; }
  TSpExpSptm* sptm() const;
  TSpExpCDS* table() const;
  TSpExpCIE* cie1931() const;
  TSpExpCIE* cie1976() const;
  ViewPrompts& prompts() const { return prompts_; }

  // Read at close and on tab changes: 1 while a continuous capture runs.
  std::int32_t continuousCaptureRunning = 0;
  // Set when a periodic cycle found a meter gone; read and cleared by the main window.
  std::uint8_t connectionLost = 0;

  QToolButton* sbtnLoadData = nullptr;
  QToolButton* sbtnSaveData = nullptr;
  QMenu* popLaod = nullptr;
  QMenu* popSave = nullptr;
  QToolButton* sbtnCapture = nullptr;
  QAbstractButton* sbtnConCapture = nullptr;
  QToolButton* sbtnAuto = nullptr;
  QToolButton* sbtnManual = nullptr;
  QComboBox* cbExpTime = nullptr;
  QLabel* slbsampfreq = nullptr;
  QComboBox* cbSampleFreq = nullptr;
  QLabel* slbsampNum = nullptr;
  QComboBox* cbSampleNum = nullptr;
  QToolButton* sSpeedButton2 = nullptr;
  QComboBox* sComboBox1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QSplitter* Splitter2 = nullptr;
  QSplitter* Splitter3 = nullptr;
  QGroupBox* sgbSpectrum = nullptr;
  QGroupBox* sGroupBox2 = nullptr;
  QGroupBox* sgbData = nullptr;
  TfrmSptm* frmSptm1 = nullptr;
  TfrmCIE* frmCIE1 = nullptr;
  TfrmSpData* frmSpData1 = nullptr;
  TfrmQuickView* frmQuickView1 = nullptr;
  // The result timer: runs while the VIEW tab is shown.
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildToolbar();
  void buildPanels();
  void InitFiles(ViewFileDialogs* dialogs);
  void placeSplitterSizes();
  void Init();
  QToolButton* addSpeedButton(const char* name, const QString& caption);
  QString GetMsg(const char* key) const;
  void tell(const char* key);
  bool microsecondDevice() const;
  // The entry made from a meter's result: queued, noted as the meter's latest, drawn as current.
  TSPTankQItem* fileResult(const ColourResult& result, int position);
  void makeCurrent(TSPTankQItem& entry);
  // A new flicker analyser of the sampling boxes' size for every meter that is not measuring.
  void replaceFlickerAnalysers();
  // The meters whose status stayed 0: a message naming them.
  void reportMissedMeters(const std::array<std::uint8_t, kMaxDevices>& statuses, bool allEnded);
  void warnOverExposed(const std::array<std::unique_ptr<ColourResult>, kMaxDevices>& records,
                       const std::array<std::uint8_t, kMaxDevices>& statuses);
  // The name of a grid row as the grid shows it, or empty.
  QString rowName(int gridRow) const;
  void forgetEntry(const TSPTankQItem* entry);
  // A running engine takes a changed exposure from its next cycle.
  void updateWorkerExposure();

  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  std::unique_ptr<ViewPrompts> ownPrompts_;
  ViewPrompts& prompts_;
  std::unique_ptr<UserPrompts> ownWindowPrompts_;
  UserPrompts* windowPrompts_;
  std::unique_ptr<ViewFileDialogs> ownFileDialogs_;
  platform::Clock& clock_;
  QString programFolder_;

  DeviceList devices_;
  std::array<int, kMaxDevices> deviceSlots_{};
  std::uint8_t illuminance_ = 1;
  std::int32_t specialModel_ = 0;
  bool mixedUnits_ = false;
  std::uint8_t autoExposure_ = 1;
  std::int32_t exposureCode_ = 13;
  // The view is the page on screen: its captures measure flicker too.
  std::atomic<bool> viewActive_{false};

  TSPTankQMgr queue_;
  TSPTankQItem* currentEntry_ = nullptr;
  std::optional<ViewSplitterSizes> pendingSplitterSizes_;
  QSize splitterWindowSize_;
  std::unique_ptr<ViewFiles> files_;
  std::unique_ptr<ViewReports> reports_;

  // The engine's threads read viewActive_ and the meters: it ends before them.
  std::unique_ptr<ViewContinuousHost> continuousHost_;
  std::unique_ptr<TChkTankQ> engine_;
  std::unique_ptr<ViewContinuousCapture> continuous_;
};

}  // namespace orva
