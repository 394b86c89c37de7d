// A logging run: its start and resumption, the collection of results from the engine on the
// page's timer, its end at the count or with a lost meter, Stop and Delete, and the log file a
// run writes row by row.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <QFile>
#include <QLocale>
#include <QTime>
#include <cmath>

#include "app/language/fixed_texts.h"
#include "data/files/file_extension.h"
#include "data/files/log_table_file.h"
#include "data/items/number_separators.h"
#include "instrument/device/device_context.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"

namespace orva {
namespace {

QString NowText() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Keeps the two buttons opposite and logRunning in step with them. A refused start passes the
// present state, which undoes what the click did to the buttons.
void TframeLog::SetRunButtons(bool on) {
  tbtnLogStop->setChecked(!on);
  logRunning = on ? 1 : 0;
  tbtnLogGo->setChecked(on);
}

// Throws away results waiting in the ring. Each slot is handed back as empty so that the worker
// can use it again.
void TframeLog::DrainRing() {
  TFFRing& ring = scheduler_->worker.ring;
  while (TChkTankQSlot* slot = ring.GetFull()) ring.PutEmpty(slot);
}

void TframeLog::CloseLogFile() {
  if (tempFile_.isOpen()) tempFile_.close();
}

// Asks for the file a run writes its rows to. False means the user declined or the file did not
// open, and tbtnLogGoClick then starts nothing.
bool TframeLog::OpenLogFile() {
  prompts_->box(Text(kConfirmationTitle), Text(kTemporaryFileLocation));
  const QString chosen = prompts_->saveFileName(QStringLiteral("Excel files (*.xls;)|*.xls;"));
  if (chosen.isEmpty()) return false;
  const QString path = WithExtensionAdded(chosen, QStringLiteral(".xls"));
  if (QFile::exists(path) && !prompts_->confirm(Msg("M_WARNING"), Msg("M_BIN_SAVE_OVERWRITE") + path)) return false;
  tempPath_ = path;
  // A QFile must be closed before it is given another name.
  CloseLogFile();
  tempFile_.setFileName(tempPath_);
  // A file that was there is replaced only once the new one is open. Unbuffered, a row that fails
  // to reach the disk can be cut off again.
  if (!tempFile_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
    // No run starts that could not keep its rows.
    prompts_->message(Msg("M_BIN_SAVE_FAIL") + u'\n' + tempPath_);
    return false;
  }
  newFile_ = true;
  return true;
}

// Starts a run or resumes a stopped one. The checks come before any run state changes, and each
// refusal puts the buttons back itself.
void TframeLog::tbtnLogGoClick() {
  DrainRing();
  if (finished_) {
    Box("M_WARNING", "M_LOG_DELETE_LOG_FIRST");
    tbtnLogGo->setChecked(false);
    tbtnLogStop->setChecked(true);
    return;
  }
  if (!meter_.device) {
    Box("M_WARNING", "M_DEV_CONNECT_FIRST");
    SetRunButtons(logRunning != 0);
    return;
  }
  if (!DevIsSensorConnected(meter_.device.get())) {
    prompts_->message(Text(kSensorNotConnected));
    SetRunButtons(logRunning != 0);
    return;
  }
  // newFile_ stays true until the first result, so a resumed run goes on without asking for a file
  // again.
  if (sSaveDataInst->isChecked() && newFile_ && !OpenLogFile()) {
    SetRunButtons(logRunning != 0);
    return;
  }
  if (logRunning) {
    SetRunButtons(true);
    return;
  }
  logRunning = 1;
  // A resumed run continues the numbering: with 12 rows the next sample is 13.
  if (dataset_.RowCount() > 0) nextSample_ = dataset_.RowCount() + 1;
  cbLogInterval->setEnabled(false);
  if (mode_ == 0) {
    // PollResults keeps this label at the results still due, so a timer run stopped with 7 left
    // resumes with 7.
    remainingCount_ = lblRemainCounts->text().toInt();
    if (remainingCount_ == 0) {
      SetRunButtons(false);
      cbLogInterval->setEnabled(true);
      SetSettingsEnabled(true);
      Box("M_CONFIRMATION", "M_LOG_RECORD_IS_STOP");
      return;
    }
  } else if (remainingCount_ == 0) {
    // In count mode a remainder left by Stop is kept, and the box is read only when none is left.
    remainingCount_ = cbCount->currentText().toInt();
  }
  // Holds the countdown until this start has brought its first result.
  resultTaken_ = false;
  StartCapture();
  SetSettingsEnabled(false);
  lblStartTime->setText(NowText());
  ShowExpectedStopTime();
  cbExpTime->setEnabled(false);
}

// Hands the page's settings to the engine and starts it. The fields are filled before
// ChkTankQStart, and the timer that collects the results starts last.
void TframeLog::StartCapture() {
  TChkTankQ& engine = *scheduler_;
  engine.continuous = false;
  engine.unlimited = false;
  // 2.5 seconds become 2500. The 30 day limit gives 2,592,000,000 ms, which fits the unsigned type
  // but not a signed 32-bit one.
  engine.intervalMs = static_cast<std::uint32_t>(std::trunc(intervalSeconds_ * 1000));
  // A negative number would turn into a huge count when made unsigned; the exposure below is held
  // at 0 for the same reason.
  engine.repeatCount = static_cast<std::uint32_t>(std::max(remainingCount_, 0));
  engine.oneCyclePerTick = true;
  engine.worker.autoExposure = automatic_;
  engine.worker.integrationTime = static_cast<std::uint32_t>(std::max(ExposureCode(), 0));
  engine.worker.ok = true;
  const std::shared_ptr<DeviceContext> devices[] = {meter_.device};
  ChkTankQStart(engine, devices, firstStart_);
  // A resumed run counts its time from here. In a new one the watch starts with the first result,
  // in PollResults.
  if (!firstResultPending_) {
    watchStart_ = clock_->now();
    watchRunning_ = true;
  }
  firstStart_ = false;
  SetRunButtons(true);
  TmrRemain->start(100);
}

void TframeLog::ReleaseRunSettings() {
  for (QWidget* setting : std::initializer_list<QWidget*>{cbLogInterval, cbLogunit, cbLogTotalValue, cbLogTotalUnit,
                                                         tbtnLogAuto, tbtnLogManual})
    setting->setEnabled(true);
}

// Clears logRunning first, which makes PollResults return at once. It must not be called from the
// take callback, while the worker's lock is held.
bool TframeLog::StopCapture() {
  logRunning = 0;
  TmrRemain->stop();
  ReleaseRunSettings();
  resultTaken_ = false;
  return ChkTankQStop(*scheduler_);
}

void TframeLog::TmrRemainTimer() {
  if (remainingCount_ == 0) {
    TmrRemain->stop();
    ReleaseRunSettings();
    return;
  }
  if (resultTaken_) {
    // The elapsed time is the stretches before earlier stops plus the present one. With a base of
    // 60 and 12.3 seconds elapsed, 47.7 is cut to 47.
    platform::Duration elapsed = watchPaused_;
    if (watchRunning_) elapsed += clock_->now() - watchStart_;
    totalSeconds_ = static_cast<std::int64_t>(
        std::trunc(static_cast<double>(countdownBase_) - std::chrono::duration<double>(elapsed).count()));
  }
  PollResults();
  // When results take longer than planned the label stays at its last value instead of going below
  // zero.
  if (totalSeconds_ >= 0) ShowRemainingTime();
}

int TframeLog::PollResults() {
  if (!logRunning) return 0;
  const auto take = [this](TChkTankQSlot& slot) {
    // The log is of its meter alone, whatever the result's place in the cycle.
    if (slot.deviceSlot != DevMgrSlotOfDevice(*meter_.device)) return;
    resultTaken_ = true;
    // The countdown starts with the first result, from the total shown at that moment, so the wait
    // for it is not counted.
    if (firstResultPending_) {
      watchStart_ = clock_->now();
      watchPaused_ = {};
      watchRunning_ = true;
      countdownBase_ = totalSeconds_;
      firstResultPending_ = false;
    }
    // Counted before the entry is made, so a result that yields no entry still uses up one of the
    // run.
    --remainingCount_;
    const QString model = Latin1(DeviceTextView(meter_.device->modelName.get()));
    const QString serial = Latin1(DeviceTextView(meter_.device->serialNumber));
    TLogTankQItem* entry = queue_.AddMeasurement(*slot.result, model, serial);
    if (!entry) return;
    if (sSaveDataInst->isChecked() && tempFile_.isOpen() &&
        !AppendLogFile(*entry, tempFile_, newFile_, NumberSeparatorsOf(QLocale::system()))) {
      // The file stops taking rows; those written stay readable.
      CloseLogFile();
      prompts_->message(Msg("M_BIN_SAVE_FAIL") + u'\n' + tempPath_);
    }
    // Later rows are appended to a file that already has its first one.
    newFile_ = false;
    dataset_.AppendRecord(*entry, nextSample_);
    chart_->AddLastRecord(dataset_, nextSample_, meter_.illuminance);
    // Raised after the data set and the chart have used the same number, and before GrowXWindow,
    // which compares the window with it.
    ++nextSample_;
    lblRemainCounts->setText(QString::number(remainingCount_));
    GrowXWindow();
    if (yMode_ == 0) chart_->SetYAutomatic();
    if (remainingCount_ == 0) TmrRemain->setInterval(40);
  };
  const CollectOutcome outcome = ChkTankQCollect(scheduler_->worker, 1, take);
  if (outcome == CollectOutcome::NotReady) return 0;
  if (outcome == CollectOutcome::ConnectionError) {
    // Handled once the worker's lock is free again, so the engine can stop.
    TmrRemain->stop();
    SetRunButtons(false);
    connectionLost = 1;
    StopCapture();
    // Zero leads into EndOfRun below, so a lost meter finishes the run and it cannot be resumed.
    remainingCount_ = 0;
    prompts_->message(Text(kConnectionError));
  }
  if (remainingCount_ == 0) EndOfRun();
  return 1;
}

// Closes a run for good. finished_ makes Start refuse until the log is deleted, unlike
// tbtnLogStopClick, which leaves the run open to be resumed.
void TframeLog::EndOfRun() {
  lblRemainCounts->setText(QStringLiteral("0"));
  SetRunButtons(false);
  lblStopTime->setText(NowText());
  cbLogInterval->setEnabled(true);
  SetSettingsEnabled(true);
  StopCapture();
  Box("M_CONFIRMATION", "M_LOG_RECORD_IS_STOP");
  finished_ = 1;
}

void TframeLog::tbtnLogStopClick() {
  if (!meter_.device) {
    Box("M_WARNING", "M_DEV_CONNECT_FIRST");
    tbtnLogStop->setChecked(true);
    logRunning = 0;
    return;
  }
  if (finished_ || !logRunning) {
    // Sets the button back to the real state after a click that had nothing to stop.
    tbtnLogStop->setChecked(!logRunning);
    return;
  }
  if (watchRunning_) {
    // Banks the time run so far so that the pause is not counted: 40 seconds before a stop are
    // still 40 on resuming.
    watchPaused_ += clock_->now() - watchStart_;
    watchRunning_ = false;
  }
  TmrRemain->stop();
  SetSettingsEnabled(true);
  StopCapture();
  SetRunButtons(false);
  lblStopTime->setText(NowText());
  Box("M_WARNING", "M_LOG_RECORD_IS_STOP");
  // Results that were finished but not collected before the stop are dropped here.
  DrainRing();
  cbExpTime->setEnabled(true);
}

// Returns the page to its state before a first run, and removes the run's log file from the disk
// as well. It is refused while a run is on.
void TframeLog::tbtnDeleteLogClick() {
  if (logRunning) {
    Box("M_WARNING", "M_LOG_STOP_LOG_FISRT");
    return;
  }
  dataset_.Clear();
  queue_.Clear();
  // Follows the clearing of queue_, since the series are rebuilt from it.
  LoadQuantities();
  chart_->SetXWindow(20);
  xWindow_ = 20;
  nextSample_ = 1;
  DrainRing();
  UpdateCounts();
  firstResultPending_ = true;
  watchRunning_ = false;
  watchPaused_ = {};
  resultTaken_ = false;
  marks_ = false;
  ssbMark->setChecked(false);
  finished_ = 0;
  if (!tempPath_.isEmpty() && QFile::exists(tempPath_)) {
    // Closed first because Windows does not remove a file that is still open.
    CloseLogFile();
    QFile::remove(tempPath_);
  }
  newFile_ = true;
}

}  // namespace orva
