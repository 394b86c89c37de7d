// The logging page's exposure, interval and count settings and the labels they drive.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <QTime>
#include <algorithm>

#include "data/items/numeric_text.h"
#include "instrument/device/device_context.h"
#include "logging/log_settings.h"

namespace orva {
namespace {

// An editable box keeps its index while text is typed over it, so the index alone does not prove a
// choice. Text equal to the item is returned whole, other text is reduced by DigitsOnly.
QString SelectedOrTyped(const QComboBox* box) {
  return box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText() ? box->currentText()
                                                                                             : DigitsOnly(box->currentText());
}

// The item of that text, or the text typed into the box.
void SelectOrType(QComboBox* box, const QString& text) {
  const int at = box->findText(text);
  // Selecting comes before writing the text, because a selection replaces it. Without a match the
  // index stays and the text alone changes.
  if (at >= 0) box->setCurrentIndex(at);
  box->setEditText(text);
}

}  // namespace

// Without a meter the page works in milliseconds.
bool TframeLog::Microseconds() const { return meter_.device && meter_.device->microsecondExposure != 0; }

// Refills the exposure choices for the present meter and returns to automatic exposure, which also
// rebuilds the interval and total lists.
void TframeLog::FillExposureList() {
  cbExpTime->clear();
  cbExpTime->addItems(ExposureItems(meter_.illuminance, Microseconds()));
  cbExpTime->setCurrentIndex(DefaultExposureIndex(Microseconds()));
  SetAutoMode(true);
}

void TframeLog::SetAutoMode(bool on) {
  tbtnLogAuto->setChecked(on);
  tbtnLogManual->setChecked(!on);
  cbExpTime->setEnabled(!on);
  // Has to be set before ExposureCode is asked, which gives the automatic code as long as this is
  // true. Switching to automatic leaves exposureValue_ at its earlier value.
  automatic_ = on;
  if (!on) exposureValue_ = ExposureCode();
  RebuildUnitLists(exposureValue_);
}

// Gives the exposure for the engine. A chosen item carries its unit in its text; a typed "25" is
// completed to "25 ms", or to "25 us" on a microsecond meter, before it is read.
std::int32_t TframeLog::ExposureCode() const {
  if (automatic_) return kAutoExposureCode;
  const int index = cbExpTime->currentIndex();
  if (index >= 0 && cbExpTime->itemText(index) == cbExpTime->currentText()) return StripUnitToInt(cbExpTime->currentText());
  const QString unit = Microseconds() ? QStringLiteral(" us") : QStringLiteral(" ms");
  return StripUnitToInt(DigitsOnly(cbExpTime->currentText()) + unit);
}

// Refills the interval, unit and total lists for an exposure and sets them to their defaults. The
// blockers hold back the boxes' signals, which could otherwise start a recount on half-filled
// lists.
void TframeLog::RebuildUnitLists(std::int32_t exposureValue) {
  const QSignalBlocker intervalQuiet(cbLogInterval);
  const QSignalBlocker totalValueQuiet(cbLogTotalValue);
  const QSignalBlocker totalUnitQuiet(cbLogTotalUnit);
  const std::int32_t ms = ExposureMilliseconds(exposureValue, Microseconds());
  cbLogInterval->clear();
  cbLogunit->clear();
  cbLogunit->addItems(IntervalUnitItems(ms, automatic_));
  cbLogunit->setCurrentIndex(DefaultIntervalUnitIndex(ms));
  cbLogTotalUnit->clear();
  cbLogTotalUnit->addItems(TotalUnitItems());
  cbLogTotalUnit->setCurrentIndex(1);
  cbLogTotalValue->clear();
  cbLogTotalValue->addItems(TotalNumberItems());
  cbLogTotalValue->setCurrentIndex(0);
  // Comes last: it reads the unit chosen above, and its UpdateCounts reads the total boxes.
  RebuildIntervalList();
}

// The numbers offered depend on the unit, so cbLogunit must hold its new value first. The recount
// runs after the inner block, when the interval box gives signals again.
void TframeLog::RebuildIntervalList() {
  {
    const QSignalBlocker quiet(cbLogInterval);
    cbLogInterval->clear();
    cbLogInterval->addItems(IntervalNumberItems(cbLogunit->currentText()));
    cbLogInterval->setCurrentIndex(0);
  }
  UpdateCounts();
}

void TframeLog::cbLogunitChange() {
  exposureValue_ = ExposureCode();
  RebuildIntervalList();
}

void TframeLog::cbLogunitKeyDown() {
  // The units follow an exposure typed without Enter. The interval, its unit and the total time
  // the user set stay as they were wherever the new lists still offer them: a key that only
  // moves the choice would otherwise set them back to their defaults.
  const QString unit = cbLogunit->currentText();
  const QString interval = cbLogInterval->currentText();
  const QString totalValue = cbLogTotalValue->currentText();
  const QString totalUnit = cbLogTotalUnit->currentText();
  exposureValue_ = ExposureCode();
  RebuildUnitLists(exposureValue_);
  {
    const QSignalBlocker unitQuiet(cbLogunit);
    const QSignalBlocker intervalQuiet(cbLogInterval);
    const QSignalBlocker totalValueQuiet(cbLogTotalValue);
    const QSignalBlocker totalUnitQuiet(cbLogTotalUnit);
    // The interval list was filled for the default unit and is filled again only if the user's
    // unit differs from it.
    if (const int at = cbLogunit->findText(unit); at >= 0 && at != cbLogunit->currentIndex()) {
      cbLogunit->setCurrentIndex(at);
      cbLogInterval->clear();
      cbLogInterval->addItems(IntervalNumberItems(unit));
    }
    // The number is put back only under its own unit, since 30 would mean another time under a
    // different one.
    if (cbLogunit->currentText() == unit) SelectOrType(cbLogInterval, interval);
    SelectOrType(cbLogTotalValue, totalValue);
    if (const int at = cbLogTotalUnit->findText(totalUnit); at >= 0) cbLogTotalUnit->setCurrentIndex(at);
  }
  // RebuildUnitLists has already counted with the defaults, so the restored choices need a count
  // of their own.
  UpdateCounts();
}

void TframeLog::CheckPositiveWhole(QComboBox* box) {
  if (IsPositiveWholeText(box->currentText())) return;
  Box("M_WARNING", "M_LOG_INPUT_INTERGER_GREATER_ONE");
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(0);
  // Written separately because selecting index 0 changes nothing when it is already current, and
  // the refused text would stay.
  box->setEditText(box->itemText(0));
}

// The number of results the boxes ask for. In count mode it is read from cbCount, with 0 for
// unreadable text; in timer mode it follows from total time and interval.
std::int32_t TframeLog::ComputeCount() {
  if (mode_ == 1) {
    const std::optional<std::int32_t> count = ReadCountText(cbCount->currentText());
    return count.value_or(0);
  }
  const double interval = IntervalToSeconds(DigitsOnly(cbLogInterval->currentText()) + u' ' + cbLogunit->currentText());
  return TimerCount(TotalBoxSeconds(), interval);
}

// Like ComputeCount this reads the boxes, so a limit has to be written into them before either is
// called again.
std::int64_t TframeLog::ComputeTotalSeconds() {
  const double interval = IntervalToSeconds(SelectedOrTyped(cbLogInterval) + u' ' + cbLogunit->currentText());
  if (mode_ == 1) {
    const std::optional<std::int32_t> count = ReadCountText(cbCount->currentText());
    return CounterTotalSeconds(count.value_or(0), static_cast<float>(interval));
  }
  const double total = IntervalToSeconds(SelectedOrTyped(cbLogTotalValue) + u' ' + cbLogTotalUnit->currentText());
  return TimerTotalSeconds(total, interval);
}

// Brings interval, count, total time and labels in line with the boxes. The order matters: the box
// texts are checked, the interval is capped, the count is limited, and the labels come last so
// that they show the limited values.
void TframeLog::UpdateCounts() {
  CheckPositiveWhole(cbLogInterval);
  CheckPositiveWhole(cbLogTotalValue);
  const QString interval = cbLogInterval->currentText() + u' ' + cbLogunit->currentText();
  lblInterval->setText(interval);
  const IntervalCap cap = CapInterval(IntervalToSeconds(interval));
  intervalSeconds_ = cap.seconds;
  if (cap.capped) {
    const QSignalBlocker unitQuiet(cbLogunit);
    const QSignalBlocker intervalQuiet(cbLogInterval);
    cbLogunit->setCurrentIndex(cbLogunit->findText(QStringLiteral(" day")));
    // This calls UpdateCounts again with the first item of the day list. The box, label and
    // intervalSeconds_ are therefore set to 30 days after it.
    RebuildIntervalList();
    cbLogInterval->setCurrentIndex(cbLogInterval->findText(QStringLiteral("30")));
    lblInterval->setText(QStringLiteral("30 day"));
    intervalSeconds_ = kMaxIntervalSeconds;
    prompts_->message(QStringLiteral("Max interval time is 30 days."));
  }
  remainingCount_ = ComputeCount();
  totalSeconds_ = ComputeTotalSeconds();
  // Both branches of the limit may rewrite boxes and intervalSeconds_, and the count and total are
  // computed anew from them.
  if (remainingCount_ > kMaxLogCount) LimitResults();
  lblTotalCounts->setText(QString::number(remainingCount_));
  lblRemainCounts->setText(QString::number(remainingCount_));
  ShowRemainingTime();
  ShowTotalTime();
}

double TframeLog::TotalBoxSeconds() const {
  return IntervalToSeconds(DigitsOnly(cbLogTotalValue->currentText()) + u' ' + cbLogTotalUnit->currentText());
}

void TframeLog::LimitResults() {
  if (mode_ == 1) {
    LimitCount();
  } else {
    LimitInterval(TotalBoxSeconds());
  }
  // The limit still applies when the interval could not grow far enough, for instance because it
  // met the 30 day maximum.
  remainingCount_ = std::min(ComputeCount(), kMaxLogCount);
  totalSeconds_ = ComputeTotalSeconds();
}

void TframeLog::LimitCount() {
  // The count keeps the time the asked count spans: the interval grows in its unit as in timer
  // mode, and the count is what then spans that time.
  const std::optional<std::int32_t> asked = ReadCountText(cbCount->currentText());
  const std::optional<CounterLimit> limited =
      LimitedCounterInterval(asked.value_or(0), intervalSeconds_, UnitSeconds(cbLogunit->currentText()));
  // Where no longer interval is given, the count itself is cut to the maximum.
  if (!limited) {
    cbCount->setEditText(QString::number(kMaxLogCount));
    return;
  }
  WriteIntervalNumber(limited->number);
  cbCount->setEditText(QString::number(limited->count));
}

void TframeLog::LimitInterval(double totalSeconds) {
  // The interval grows in the unit the user chose, so that the box, its unit and the label
  // say what the engine is given.
  const double unitSeconds = UnitSeconds(cbLogunit->currentText());
  const std::optional<std::int64_t> limited = LimitedIntervalNumber(totalSeconds, intervalSeconds_, unitSeconds);
  if (!limited) return;
  // The largest whole number of units within 30 days, which is 720 for hours. The conversion drops
  // a fraction, so the result does not exceed the maximum.
  const auto longest = static_cast<std::int64_t>(kMaxIntervalSeconds / unitSeconds);
  WriteIntervalNumber(std::min(*limited, longest));
}

// Sets the interval without a signal, so no new recount begins in the middle of the present one.
// The label and intervalSeconds_ are updated here for that reason.
void TframeLog::WriteIntervalNumber(std::int64_t whole) {
  const QString unit = cbLogunit->currentText();
  const QString number = QString::number(whole);
  {
    const QSignalBlocker quiet(cbLogInterval);
    const int equal = cbLogInterval->findText(number);
    if (equal >= 0) cbLogInterval->setCurrentIndex(equal);
    cbLogInterval->setEditText(number);
  }
  lblInterval->setText(number + u' ' + unit);
  intervalSeconds_ = IntervalToSeconds(number + u' ' + unit);
}

// Remaining and total time are written from the same member. The timer refreshes only this label,
// so the other keeps the full time during a run.
void TframeLog::ShowRemainingTime() { lblRemain->setText(FormatDuration(totalSeconds_)); }
void TframeLog::ShowTotalTime() { lblTotaltime->setText(FormatDuration(totalSeconds_)); }
// The stop label shows a forecast while a run goes on and gets the real time at its end.
void TframeLog::ShowExpectedStopTime() {
  lblStopTime->setText(ExpectedStopTime(QTime::currentTime(), totalSeconds_));
}

void TframeLog::SetSettingsEnabled(bool on) {
  srbPeriod->setEnabled(on);
  srbCount->setEnabled(on);
  // The exposure box can be used only with manual exposure.
  cbExpTime->setEnabled(on && !automatic_);
  cbLogInterval->setEnabled(on);
  stpPeriod->setEnabled(on);
  cbCount->setEnabled(on);
  // A run keeps the settings it started with: these would recount the page under a run whose
  // engine still counts the results it was given.
  for (QWidget* setting : std::initializer_list<QWidget*>{cbLogunit, cbLogTotalValue, cbLogTotalUnit, tbtnLogAuto,
                                                         tbtnLogManual})
    setting->setEnabled(on);
}

// The order is interval, unit, total value, total unit, and IndexedChange picks its place by it.
void TframeLog::RememberListIndexes() {
  rememberedIndexes_ = {cbLogInterval->currentIndex(), cbLogunit->currentIndex(), cbLogTotalValue->currentIndex(),
                        cbLogTotalUnit->currentIndex()};
}

// Recounts when a box has really moved to another item. A box that is neither the interval nor the
// total value is taken to be the total unit.
void TframeLog::IndexedChange(QComboBox* box, int extraSecond) {
  const int slot = box == cbLogInterval ? 0 : box == cbLogTotalValue ? 2 : 3;
  if (box->currentIndex() == rememberedIndexes_[static_cast<std::size_t>(slot)]) return;
  UpdateCounts();
  // Read again after the recount, because UpdateCounts can itself select another item.
  rememberedIndexes_[static_cast<std::size_t>(slot)] = box->currentIndex();
  // The countdown of a resumed run starts from the new time.
  watchStart_ = clock_->now();
  watchPaused_ = {};
  countdownBase_ = totalSeconds_ + extraSecond;
}

void TframeLog::srbPeriodClick() {
  // Set before UpdateCounts, which computes count and time by the mode.
  mode_ = 0;
  spLogMode0->show();
  spLogMode1->hide();
  tbtnLogAuto->setEnabled(true);
  tbtnLogManual->setEnabled(true);
  cbExpTime->setEnabled(true);
  UpdateCounts();
  DrainRing();
}

void TframeLog::srbCountClick() {
  mode_ = 1;
  spLogMode1->show();
  spLogMode0->hide();
  tbtnLogAuto->setEnabled(true);
  tbtnLogManual->setEnabled(true);
  cbExpTime->setEnabled(true);
  UpdateCounts();
  DrainRing();
}

void TframeLog::tbtnLogAutoClick() {
  SetAutoMode(true);
  // The worker is told at once, besides the handover in StartCapture.
  scheduler_->worker.autoExposure = true;
  scheduler_->worker.integrationTime = static_cast<std::uint32_t>(ExposureCode());
}

void TframeLog::tbtnLogManualClick() {
  SetAutoMode(false);
  scheduler_->worker.autoExposure = false;
  scheduler_->worker.integrationTime = static_cast<std::uint32_t>(std::max(ExposureCode(), 0));
  UpdateCounts();
}

void TframeLog::cbExpTimeCloseUp() {
  // Taken before the lists are rebuilt, since the units offered depend on it.
  exposureValue_ = ExposureCode();
  RebuildUnitLists(exposureValue_);
  UpdateCounts();
}

// Enter reads and checks the typed exposure, while other keys just recount. A refused entry leaves
// exposureValue_ and the counts as they were.
void TframeLog::cbExpTimeKeyDown(bool enter) {
  if (enter) {
    const ExposureEntry entry = ReadTypedExposure(cbExpTime->currentText(), meter_.illuminance, Microseconds());
    cbExpTime->setEditText(entry.text);
    scheduler_->worker.integrationTime = static_cast<std::uint32_t>(entry.code);
    if (!entry.accepted) {
      if (Microseconds()) cbExpTime->setCurrentIndex(DefaultExposureIndex(true));
      prompts_->message(Msg("M_VIEW_WRONG_EXPORE_TIME"));
      return;
    }
    exposureValue_ = entry.code;
  }
  UpdateCounts();
}

void TframeLog::stpPeriodChange() {
  const QTime period = stpPeriod->time();
  // A period of 1:30:00 gives 5400 seconds.
  totalSeconds_ = period.hour() * 3600 + period.minute() * 60 + period.second();
  // The interval counts with its unit, as everywhere else on the page.
  LimitInterval(static_cast<double>(totalSeconds_));
  // Follows LimitInterval, which may have raised intervalSeconds_; the smaller of the count and
  // the maximum is shown.
  const QString count = QString::number(std::min(TimerCount(static_cast<double>(totalSeconds_), intervalSeconds_), kMaxLogCount));
  lblTotalCounts->setText(count);
  // In timer mode tbtnLogGoClick takes its count from this label, so this text sets the length of
  // the run.
  lblRemainCounts->setText(count);
  ShowRemainingTime();
  ShowTotalTime();
}

void TframeLog::cbCountEnter() { rememberedCount_ = cbCount->currentText(); }

void TframeLog::cbCountExit() {
  // The count as a positive whole number; anything else gets the count the box held when it
  // was entered back.
  if (!ReadCountText(cbCount->currentText())) {
    Box("M_CONFIRMATION", "M_VIEW_INPUT_POSITIVE_INTEGER");
    cbCount->setEditText(rememberedCount_);
  }
  // Runs after a refused text has been replaced, so the recount reads the count that was put back.
  UpdateCounts();
}

}  // namespace orva
