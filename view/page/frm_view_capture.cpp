// The view's single and averaged captures: every meter measured at once, each result filed as a
// new entry and drawn, the sound and the over-exposure boxes.
#include <QComboBox>
#include <QStringList>
#include <mutex>
#include <string_view>

#include "app/language/fixed_texts.h"
#include "app/tasks/measure_device.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"
#include "instrument/flicker/flicker_analyzer.h"
#include "view/page/frm_view.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/page/view_prompts.h"

namespace orva {
namespace {

// Both values go unchanged to each analyser that replaceFlickerAnalysers makes; the sample count
// and the rate come from the page's boxes instead.
constexpr int kFlickerTaps = 100;
constexpr double kFlickerCutoff = 1000.0;

QString deviceText(const DeviceText& text) {
  const std::string_view view = DeviceTextView(text);
  return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}
QString serialOf(const DeviceContext& device) { return deviceText(device.serialNumber); }
QString modelOf(const DeviceContext& device) { return deviceText(device.modelName.get()); }

// A box's text as a whole number above 0; 0 for anything else, a number too large included.
std::uint32_t positiveNumber(const QString& text) {
  // " 2000 " gives 2000, while "12.5", "-5" and an empty box fail to parse and give 0, the same
  // result as a typed 0.
  bool ok = false;
  const std::uint32_t number = text.trimmed().toUInt(&ok);
  return ok ? number : 0;
}

}  // namespace

void TfrmView::sbtnCaptureClick() {
  if (devices_.empty()) return tell("M_DEV_CONNECT_FIRST");
  CaptureOnce();
}

// Returns the entry of the last meter, in device order, whose result was filed, or null when none
// was. The continuous capture starts with this call and gives up on null.
TSPTankQItem* TfrmView::CaptureOnce() {
  std::array<std::uint8_t, kMaxDevices> statuses;
  // After the measurement a 0 alone marks a meter as missed.
  statuses.fill(1);
  if (devices_.empty() || deviceSlots_[0] == -1) {
    tell("M_DEV_CONNECT_FIRST");
    return nullptr;
  }
  exposureCode_ = GetExposureCode();
  // Every meter is checked before the first one measures, so one missing sensor ends the capture
  // with nothing filed.
  for (const std::shared_ptr<DeviceContext>& device : devices_) {
    if (!DevIsSensorConnected(device.get())) {
      prompts_.message(Text(kSensorNotConnected));
      return nullptr;
    }
  }
  const std::size_t count = devices_.size();
  // The records own the results and the job sees only raw pointers to them. Index i means the same
  // meter in devices_, deviceSlots_, statuses and records.
  std::array<std::unique_ptr<ColourResult>, kMaxDevices> records;
  std::array<ColourResult*, kMaxDevices> recordPointers{};
  for (std::size_t i = 0; i < count; ++i) {
    records[i] = ColourResultCreate();
    if (!records[i]) {
      prompts_.message(QStringLiteral("There is not enough memory for the measurement."));
      return nullptr;
    }
    recordPointers[i] = records[i].get();
  }
  // This comes before the job is run, so that the measurement finds analysers made from the boxes'
  // present texts.
  replaceFlickerAnalysers();

  MeasureJob job;
  job.deviceSlots = std::span<const int>(deviceSlots_.data(), count);
  job.statuses = std::span<std::uint8_t>(statuses.data(), count);
  job.results = std::span<ColourResult* const>(recordPointers.data(), count);
  job.autoExposure = autoExposure_ != 0;
  job.integrationTime = static_cast<std::uint32_t>(exposureCode_);
  job.averaging = averagingCount_ ? *averagingCount_ : 1;
  job.viewActive = viewActive_;
  // A meter that missed the time-out has status 0 and its thread keeps to a record of its own.
  const bool allEnded = MeasureDevicesSync(job, clock_);

  TSPTankQItem* newest = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    // A missed meter's record is not filed. With three meters and the second missed, entries are
    // made for the first and third, and newest is the third's.
    if (statuses[i] == 0) continue;
    if (TSPTankQItem* entry = fileResult(*records[i], static_cast<int>(i))) newest = entry;
  }
  if (newest) BeepIfEnabled();
  reportMissedMeters(statuses, allEnded);
  warnOverExposed(records, statuses);
  return newest;
}

// Each meter needs an analyser of its own, because ownership moves into its driver. Where none
// could be made, the driver keeps the one it has.
void TfrmView::replaceFlickerAnalysers() {
  const std::uint32_t rate = positiveNumber(cbSampleFreq->currentText());
  const std::uint32_t samples = positiveNumber(cbSampleNum->currentText());
  for (const std::shared_ptr<DeviceContext>& device : devices_) {
    FlickerAnalyzerPtr analyser = FlickerAnalyzerCreate(samples, rate, kFlickerTaps, kFlickerCutoff, true);
    if (!analyser) continue;
    // A meter still measuring for an earlier capture keeps the analyser it is using.
    const std::unique_lock task(device->taskLock, std::try_to_lock);
    // The lock is tried without waiting and is released at the end of each pass, before
    // CaptureOnce starts the measurement. An analyser that was not handed over is freed there too.
    if (task.owns_lock()) FlickerDriverSetAnalyzer(device->flickerDriver, std::move(analyser));
  }
}

// The position indexes both devices_ and latestEntries. The former current entry must be hidden
// before makeCurrent replaces the pointer to it, so after a capture with several meters only the
// last one filed stays drawn as a series.
TSPTankQItem* TfrmView::fileResult(const ColourResult& result, int position) {
  const DeviceContext& device = *devices_[static_cast<std::size_t>(position)];
  TSPTankQItem* entry = queue_.AddMeasurement(result, modelOf(device), serialOf(device));
  if (!entry) return nullptr;
  // ViewContinuousCapture::Start compares these pointers before and after CaptureOnce to learn
  // which meters delivered.
  queue_.latestEntries[static_cast<std::size_t>(position)] = entry;
  if (currentEntry_) HideRecord(currentEntry_->name.text());
  if (TSpExpSptm* chart = sptm()) chart->ClearArea();
  ShowNewRecord(*entry);
  makeCurrent(*entry);
  return entry;
}

// The page and the chart each hold a plain pointer to the entry, and forgetEntry has to clear both
// when the entry is removed.
void TfrmView::makeCurrent(TSPTankQItem& entry) {
  currentEntry_ = &entry;
  if (TSpExpSptm* chart = sptm()) chart->currentEntry = &entry;
  frmSptm1->SearchPeak(entry);
}

void TfrmView::reportMissedMeters(const std::array<std::uint8_t, kMaxDevices>& statuses, bool allEnded) {
  QStringList missed;
  for (std::size_t i = 0; i < devices_.size(); ++i)
    if (statuses[i] == 0) missed << serialOf(*devices_[i]);
  if (missed.isEmpty()) return;
  const char* key = allEnded ? "M_VIEW_CAPTURE_FAILED" : "M_VIEW_CAPTURE_TIMEOUT";
  prompts_.message(GetMsg(key) + QLatin1Char(' ') + missed.join(QStringLiteral(", ")));
}

void TfrmView::warnOverExposed(const std::array<std::unique_ptr<ColourResult>, kMaxDevices>& records,
                               const std::array<std::uint8_t, kMaxDevices>& statuses) {
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    // The status is tested first, so a missed meter's record is never judged.
    if (statuses[i] == 0 || !IsOverExposed(*records[i])) continue;
    prompts_.warning(GetMsg("M_WARNING"), Text(kOverExposure).arg(serialOf(*devices_[i])), true);
  }
}

void TfrmView::sSpeedButton2Click() {
  if (devices_.empty()) return tell("M_DEV_CONNECT_FIRST");
  bool ok = false;
  const int captures = sComboBox1->currentText().trimmed().toInt(&ok);
  // Text such as "abc", "0" or "-3" stops here, before the exposure is read or a record made.
  if (!ok || captures < 1) return tell("M_VIEW_INPUT_POSITIVE_INTEGER");
  exposureCode_ = GetExposureCode();
  std::unique_ptr<ColourResult> record = ColourResultCreate();
  if (!record) return prompts_.message(QStringLiteral("There is not enough memory for the measurement."));
  DeviceContext& first = *devices_.front();
  // A meter still measuring for an earlier capture is not measured twice at once.
  std::unique_lock task(first.taskLock, std::try_to_lock);
  // The lock is tested first, so a busy meter is not measured; it gets the same message as a
  // failed measurement.
  if (!task.owns_lock() || !MeasureAveraged(first, *record, autoExposure_ != 0,
                                            static_cast<std::uint32_t>(exposureCode_), captures)) {
    prompts_.message(GetMsg("M_VIEW_CAPTURE_FAILED") + QLatin1Char(' ') + serialOf(first));
    return;
  }
  // The meter is free again before filing and drawing, which need only the local record. Position
  // 0 matches devices_.front().
  task.unlock();
  if (fileResult(*record, 0)) BeepIfEnabled();
}

}  // namespace orva
