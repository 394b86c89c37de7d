/*
 * Owns the line series in series_ while the chart holds plain pointers to them, so a series joins
 * the chart when it is added and leaves it before it is freed. AddParameter fills a new series
 * from a whole queue, and AddLastRecord then extends every series by at most one point per call.
 * Titles identify a series here, while its key chooses which quantity is read. The axis setters
 * work on limits that refuse to cross each other, so the order of their steps matters.
 */
#include "logging/log_tm.h"

#include <cmath>

#include "logging/trend_keys.h"

namespace orva {

TLogtm::TLogtm(TrendChart& chart, const TLogTankQMgr& queue) : chart_(chart), queue_(queue) { InitAxes(); }

// The chart must still exist here, because each series is taken off it before being freed.
TLogtm::~TLogtm() { ClearSeries(); }

QColor TLogtm::SlotColor(int slot) {
  static const QColor kColours[] = {{143, 195, 31}, {235, 104, 119}, {255, 244, 92}, {136, 171, 218}, {243, 152, 0}};
  const int n = static_cast<int>(std::size(kColours));
  // The second modulo keeps a negative slot in range: -1 gives 4, the last colour, while slot 7
  // gives 2.
  return kColours[((slot % n) + n) % n];
}

void TLogtm::InitAxes() {
  TrendAxis& left = chart_.LeftAxis();
  left.automatic = true;
  left.labels = true;
  TrendAxis& bottom = chart_.BottomAxis();
  bottom.automatic = false;
  // The maximum goes first: on a new axis both limits are 0, and a minimum of 1 would be refused.
  bottom.SetMaximum(20);
  bottom.SetMinimum(1);
  chart_.Changed();
}

TrendSeries* TLogtm::FindSeries(const QString& title) const {
  for (const auto& s : series_) {
    if (s->title == title) return s.get();
  }
  return nullptr;
}

bool TLogtm::IsOnChart(const TrendSeries& series) const { return chart_.IsAttached(&series); }

void TLogtm::AttachSeries(TrendSeries& series) {
  if (!IsOnChart(series)) chart_.Attach(&series);
}

void TLogtm::DetachSeries(TrendSeries& series) {
  if (IsOnChart(series)) chart_.Detach(&series);
}

std::unique_ptr<TrendSeries> TLogtm::CreateParameterSeries(const TLogTankQMgr& queue, const QString& name, int slot) {
  auto series = std::make_unique<TrendSeries>();
  series->pointerVisible = true;
  series->pointerSize = 3;
  // The key selects the value read from each entry below, so it must be set before the loop.
  series->key = TrendSeriesKey(name);
  series->title = name;
  series->color = SlotColor(slot);
  series->lineWidth = 1;
  const auto& entries = queue.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    series->AddXY(static_cast<double>(i + 1), TrendEntryValue(series->key, *entries[i]));
  }
  return series;
}

bool TLogtm::AddParameter(const TLogTankQMgr& queue, const QString& name, int slot, std::int32_t) {
  if (FindSeries(name)) return false;
  std::unique_ptr<TrendSeries> series = CreateParameterSeries(queue, name, slot);
  if (!series) return false;
  AttachSeries(*series);
  series_.push_back(std::move(series));
  return true;
}

void TLogtm::ClearSeries() {
  while (!series_.empty()) {
    // Moved out of the list, the series lives until this pass ends, so the chart lets go of it
    // before it is freed.
    std::unique_ptr<TrendSeries> first = std::move(series_.front());
    series_.erase(series_.begin());
    DetachSeries(*first);
  }
}

void TLogtm::AddLastRecord(const TLogCDS& dataset, std::int32_t x, std::uint8_t luxFlag) {
  const int last = dataset.RowCount() - 1;
  if (last < 0) return;
  for (const auto& series : series_) {
    if (series->key == QLatin1String("LUX") || series->key == QLatin1String("Lv")) {
      // Only the key follows the flag; the title stays, so lookups by title still find the series.
      series->key = luxFlag == 1 ? QStringLiteral("LUX") : QStringLiteral("Lv");
    }
    const std::optional<double> y = TrendRowValue(series->key, dataset, last);
    if (y) series->AddXY(x, *y);
    AttachSeries(*series);
  }
  chart_.Changed();
}

void TLogtm::ShowSeries(const QString& title) {
  if (TrendSeries* s = FindSeries(title)) {
    s->active = true;
    chart_.Changed();
  }
}

void TLogtm::HideSeries(const QString& title) {
  if (TrendSeries* s = FindSeries(title)) {
    s->active = false;
    chart_.Changed();
  }
}

void TLogtm::SetSeriesColor(const QString& title, const QColor& colour) {
  if (TrendSeries* s = FindSeries(title)) {
    s->color = colour;
    chart_.Changed();
  }
}

void TLogtm::SetYAutomatic() {
  chart_.LeftAxis().automatic = true;
  chart_.Changed();
}

void TLogtm::FixLeftAxis() {
  TrendAxis& left = chart_.LeftAxis();
  if (!left.automatic) return;
  // Read while the axis is still automatic, so the range is fitted to the active series; once the
  // flag is cleared, the call would only hand back the stored limits.
  chart_.ShownLeftRange(left.minimum, left.maximum);
  left.automatic = false;
}

void TLogtm::ApplyYMax(double value) {
  FixLeftAxis();
  TrendAxis& left = chart_.LeftAxis();
  left.SetMaximum(value);
  // A maximum below the minimum has been refused by now, so the step is a tenth of the span really
  // in force: 0 to 50 gives 5.
  left.increment = (left.maximum - left.minimum) * 0.1;
  left.labels = true;
  chart_.Changed();
}

void TLogtm::ApplyYMin(double value) {
  FixLeftAxis();
  TrendAxis& left = chart_.LeftAxis();
  left.SetMinimum(value);
  left.increment = (left.maximum - left.minimum) * 0.1;
  left.labels = true;
  chart_.Changed();
}

void TLogtm::SetYMax(double value) {
  fixedYMax_ = value;
  ApplyYMax(value);
}

void TLogtm::SetYMin(double value) {
  fixedYMin_ = value;
  ApplyYMin(value);
}

void TLogtm::SetYRange(double minimum, double maximum) {
  fixedYMin_ = minimum;
  fixedYMax_ = maximum;
  double shownMin = 0;
  double shownMax = 0;
  chart_.ShownLeftRange(shownMin, shownMax);
  // Going from 10..20 to 1..5, a maximum of 5 would be refused below 10, so the minimum moves
  // first. Going from 0..10 to 20..30, the maximum has to move first.
  if (shownMin > maximum) {
    ApplyYMin(minimum);
    ApplyYMax(maximum);
  } else {
    ApplyYMax(maximum);
    ApplyYMin(minimum);
  }
}

void TLogtm::SetXWindow(std::int32_t n) {
  xWindow_ = n;
  TrendAxis& bottom = chart_.BottomAxis();
  bottom.automatic = false;
  // Whichever limit keeps the two from crossing goes first.
  if (bottom.SetMinimum(1)) {
    bottom.SetMaximum(n);
  } else {
    bottom.SetMaximum(n);
    bottom.SetMinimum(1);
  }
  bottom.increment = 1;
  chart_.Changed();
}

void TLogtm::SetXRange(std::int32_t first, std::int32_t last) {
  xFirst_ = first;
  xLast_ = last;
  TrendAxis& bottom = chart_.BottomAxis();
  bottom.automatic = false;
  // Dropping the minimum to 0 makes room for a lower maximum: from 50..100 to 1..20, setting 20
  // directly would be refused. If first exceeds last, the final step is refused and the minimum
  // stays 0.
  bottom.SetMinimum(0);
  bottom.SetMaximum(last);
  bottom.SetMinimum(first);
  bottom.increment = 1;
  chart_.Changed();
}

std::int32_t TLogtm::XMaximum() const {
  double minimum = 0;
  double maximum = 0;
  chart_.ShownBottomRange(minimum, maximum);
  // The fraction is cut off, so a shown maximum of 20.9 gives 20.
  return static_cast<std::int32_t>(std::trunc(maximum));
}

}  // namespace orva
