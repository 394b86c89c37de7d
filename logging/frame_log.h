#pragma once
// The logging page: measures its one meter again and again, by count or over a total time at an
// interval, through its own periodic engine; every result goes into the log queue, the log table,
// the trend chart and, when asked, a log file that grows row by row. It saves and loads logs,
// plots ten chosen quantities (five per unit panel) and scales the chart.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"
#include "app/ui/user_prompts.h"
#include "data/queues/log_tank_q.h"
#include "logging/log_dataset.h"
#include "logging/log_page_prompts.h"
#include "logging/log_tm.h"
#include "logging/trend_chart.h"
#include "platform/clock.h"

namespace orva {

class SliderSwitch;
class TlogReportForm;
struct TChkTankQ;

// What the page measures with and asks the user through; the program's own by default.
struct LogPageServices {
  platform::Clock* clock = nullptr;   // the system clock when null
  LogPagePrompts* prompts = nullptr;  // Qt dialogs when null
  // The column-setup dialog on its page for the quantities (2 or 8); true when committed. The
  // main window hands its dialog in; without one the button does nothing.
  std::function<bool(int page, std::uint8_t luxFlag, std::int32_t specialModel)> columnSetup;
};

class TframeLog : public PageFrame {
  Q_OBJECT

 public:
  TframeLog(QWidget* owner, TlogReportForm* reportForm, TSpLang* language, const IniFile& languageFile,
            std::uint8_t* modelMask, LogPageServices services = {});
  ~TframeLog() override;

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
  void ClearDevice();
  // Ends a run: the engine stops, the settings open again. The result of the engine's stop.
  bool StopCapture();
  void LoadLanguage(const QString& code);
  void SetColumnSetup(std::function<bool(int, std::uint8_t, std::int32_t)> dialog);

  TlogReportForm* reportForm() const { return reportForm_; }
  const HandedMeter& meter() const { return meter_; }
  TChkTankQ& scheduler() { return *scheduler_; }
  const TLogTankQMgr& logQueue() const { return queue_; }
  const TLogCDS& dataset() const { return dataset_; }
  const TLogtm& chartManager() const { return *chart_; }
  TrendChart& chart() { return *chartWidget_; }
  std::int32_t nextSampleIndex() const { return nextSample_; }
  std::int32_t remainingCount() const { return remainingCount_; }
  bool finished() const { return finished_ != 0; }
  // The log file's path while a run writes one.
  const QString& logFilePath() const { return tempPath_; }

  // Non-zero while a log runs: refuses the close, and leaving the LOG tab when 1.
  std::int32_t logRunning = 0;
  // Set when a periodic cycle found the meter gone; read and cleared by the main window.
  std::uint8_t connectionLost = 0;

  // Handlers, as the controls call them.
  void tbtnLogGoClick();
  void tbtnLogStopClick();
  void tbtnDeleteLogClick();
  void TmrRemainTimer();
  void tbtnLoadLogClick();
  void miLogNoSpecSaveClick() { SaveLog(false); }
  void miLogGetSpecSaveClick() { SaveLog(true); }
  // The log's report as a PDF through the log report form; the page's menu does not offer it.
  void miLogSaveReportClick();
  void ssbLOGlistClick();
  void ssbMarkClick() { ToggleMarks(); }
  void scbLogVClick(int n);
  void spLogVClick(int n);
  void sModeSwitchSliderChange();
  void srbFITClick();
  void srbABSClick();
  void cbLogtmMinValueEnter();
  void cbLogtmMaxValueEnter();
  void cbLogtmMinValueCloseUp();
  void cbLogtmMaxValueCloseUp();
  void cbLogtmMinValueKeyDown();
  void cbLogtmMaxValueKeyDown();
  void cbLogtmHMaxValueCloseUp();
  void cbLogtmHMaxValueKeyDown();
  void strbLogHRangeChange();
  void strbLogHShiftChange();
  void srbPeriodClick();
  void srbCountClick();
  void tbtnLogAutoClick();
  void tbtnLogManualClick();
  void cbExpTimeCloseUp();
  void cbExpTimeKeyDown(bool enter);
  void cbLogIntervalCloseUp() { UpdateCounts(); }
  void cbLogTotalUnitKeyDown() { UpdateCounts(); }
  void cbLogunitChange();
  void cbLogunitKeyDown();
  void cbCountEnter();
  void cbCountExit();
  void stpPeriodChange();
  void IndexedChange(QComboBox* box, int extraSecond);

  // What the report plots of an entry for a quantity: a wavelength ("550nm") reads the spectrum
  // in mW/m2 per nm, 0 outside it; anything else comes from the item dictionary.
  static float ReportValue(const TLogTankQItem& entry, const QString& name);

  // Taken by the run and by the settings.
  void UpdateCounts();
  void DrainRing();

 protected:
  // Entering the boxes whose refused values go back to what they held on entry, and the keys of
  // the interval's unit.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Init();
  // Run
  void SetRunButtons(bool on);
  void StartCapture();
  int PollResults();
  void EndOfRun();
  bool OpenLogFile();
  void CloseLogFile();
  // Settings
  void FillExposureList();
  void SetAutoMode(bool on);
  std::int32_t ExposureCode() const;
  void RebuildUnitLists(std::int32_t exposureValue);
  void RebuildIntervalList();
  std::int32_t ComputeCount();
  std::int64_t ComputeTotalSeconds();
  // The total time the total boxes ask for, in seconds.
  double TotalBoxSeconds() const;
  // Over 10000 results: the interval grows in its unit until the time asked for needs no more,
  // and in counter mode the count is what spans that time; the counts and times follow.
  void LimitResults();
  void LimitInterval(double totalSeconds);
  void LimitCount();
  // A whole number of the unit shown written as the interval, its label and its seconds.
  void WriteIntervalNumber(std::int64_t whole);
  void CheckPositiveWhole(QComboBox* box);
  void SetSettingsEnabled(bool on);
  // The interval and total boxes and the exposure mode, open again once no run counts on them.
  void ReleaseRunSettings();
  void ShowRemainingTime();
  void ShowTotalTime();
  void ShowExpectedStopTime();
  void RememberListIndexes();
  bool Microseconds() const;
  // Files, quantities and chart
  // True when there are records and no run is going; otherwise tells the user why not.
  bool ReadyToSave();
  void SaveLog(bool withSpectra);
  void LoadQuantities();
  void ApplySeriesVisibility();
  void ShowPanelSeries(bool milliWattsShown);
  void ToggleMarks();
  void ResetYRange();
  void GrowXWindow();
  // The X window the box names; 1 when it names none.
  std::int32_t ReadXWindow() const;
  // A refused Y limit: the box shows again what it held on entry.
  static void RestoreYBox(QComboBox* box, int index, double value);
  void SetXWindowFromBox(std::int32_t n);
  bool MilliWattsShown() const;
  QString Msg(const char* key) const;
  void Box(const char* titleKey, const char* textKey);

  TlogReportForm* reportForm_;
  std::uint8_t* modelMask_;
  LogPageServices services_;
  std::unique_ptr<LogPagePrompts> ownPrompts_;
  LogPagePrompts* prompts_;
  HandedMeter meter_;

  std::unique_ptr<TChkTankQ> scheduler_;
  TLogTankQMgr queue_;
  TLogCDS dataset_;
  TrendChart* chartWidget_ = nullptr;
  std::unique_ptr<TLogtm> chart_;
  platform::Clock* clock_;
  // The stopwatch of the countdown: started at the first result, paused by Stop.
  platform::TimePoint watchStart_{};
  platform::Duration watchPaused_{};
  bool watchRunning_ = false;

  std::int32_t mode_ = 0;  // 0 timer, 1 counter
  bool automatic_ = true;
  std::int32_t exposureValue_ = 100;
  double intervalSeconds_ = 5.0;
  std::int64_t totalSeconds_ = 60;
  std::int32_t remainingCount_ = 10;
  std::int64_t countdownBase_ = 0;
  std::int32_t nextSample_ = 1;
  std::uint8_t finished_ = 0;
  bool firstResultPending_ = true;
  bool resultTaken_ = false;
  bool firstStart_ = true;
  QString tempPath_;
  QFile tempFile_;
  bool newFile_ = true;
  std::array<int, 4> rememberedIndexes_{};
  QString rememberedCount_;
  std::uint8_t yMode_ = 0;  // 0 FIT, 1 ABS
  double rememberedYMin_ = 0;
  double rememberedYMax_ = 0;
  int rememberedMinIndex_ = 0;
  int rememberedMaxIndex_ = 0;
  std::int32_t xWindow_ = 20;
  bool marks_ = false;
  // While the page is built the main window has read the same settings file and says itself
  // when it cannot.
  FileProblems settingsProblems_ = FileProblems::LeaveToOwner;

  QToolButton* tbtnLogGo = nullptr;
  QToolButton* tbtnLogStop = nullptr;
  QToolButton* tbtnDeleteLog = nullptr;
  QToolButton* tbtnSaveLog = nullptr;
  QToolButton* tbtnLoadLog = nullptr;
  QToolButton* tbtnLogAuto = nullptr;
  QToolButton* tbtnLogManual = nullptr;
  QComboBox* cbExpTime = nullptr;
  QRadioButton* srbPeriod = nullptr;
  QRadioButton* srbCount = nullptr;
  QWidget* spLogMode0 = nullptr;
  QWidget* spLogMode1 = nullptr;
  QComboBox* cbLogInterval = nullptr;
  QComboBox* cbLogunit = nullptr;
  QLabel* lblInterval = nullptr;
  QComboBox* cbLogTotalValue = nullptr;
  QComboBox* cbLogTotalUnit = nullptr;
  QComboBox* cbCount = nullptr;
  QLabel* lblTotalCounts = nullptr;
  QLabel* lblRemainCounts = nullptr;
  QLabel* lblTotaltime = nullptr;
  QLabel* lblRemain = nullptr;
  QLabel* lblStartTime = nullptr;
  QLabel* lblStopTime = nullptr;
  QCheckBox* sSaveDataInst = nullptr;
  QTimer* TmrRemain = nullptr;
  SliderSwitch* sModeSwitch = nullptr;
  QWidget* panel_milliWatts = nullptr;
  QWidget* panel_umol = nullptr;
  std::array<QLabel*, 10> lLogV{};
  std::array<QCheckBox*, 10> scbLogV{};
  std::array<QToolButton*, 10> spLogV{};
  std::array<QColor, 10> swatch_{};
  QToolButton* ssbLOGlist = nullptr;
  QToolButton* ssbMark = nullptr;
  QRadioButton* srbFIT = nullptr;
  QRadioButton* srbABS = nullptr;
  QComboBox* cbLogtmMinValue = nullptr;
  QComboBox* cbLogtmMaxValue = nullptr;
  QComboBox* cbLogtmHMaxValue = nullptr;
  QSlider* strbLogHRange = nullptr;
  QSlider* strbLogHShift = nullptr;
  QTimeEdit* stpPeriod = nullptr;
};

}  // namespace orva
