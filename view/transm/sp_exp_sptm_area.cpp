/*
 * Keeps one area series in step with the mouse: a press picks or drops the band, and a drag
 * rewrites its two points. The constructor creates the series and stores its pointer in band_,
 * which the hit test and the moves dereference without a null check. selected_ links the two
 * handlers, since DragBand does nothing until ChartMouseDown has set it.
 */
#include "view/transm/sp_exp_sptm_area.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

constexpr double kBandLevel = 100.0;
constexpr int kFirstBandWidth = 50;

}  // namespace

TSpExpSptmArea::TSpExpSptmArea(SpectrumChartModel& chart) : chart_(chart) {
  band_.name = QStringLiteral("range_mark");
  band_.centre = kFirstCentre;
  band_.colour = kBandColour;
  band_.series = NewBandSeries(band_, kFirstCentre, kBandColour);
}

ChartSeries* TSpExpSptmArea::NewBandSeries(const BandRecord& record, int x, TColor colour) {
  ChartSeries* series = chart_.CreateSeries(ChartSeries::Kind::Area);
  series->title = record.name;
  series->colour = colour;
  // x is the left edge here, so the first band covers 560 to 610, whereas MoveBand spreads its
  // points around the centre.
  series->points = {QPointF(x, kBandLevel), QPointF(x + kFirstBandWidth, kBandLevel)};
  series->penVisible = false;
  return series;
}

bool TSpExpSptmArea::Hits(QPoint at) const {
  const ChartSeries& series = *band_.series;
  if (!series.active || !chart_.IsOnChart(&series) || series.points.empty()) return false;
  if (!chart_.PlotRect().contains(at)) return false;
  const auto [low, high] =
      std::minmax_element(series.points.begin(), series.points.end(),
                          [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  const double wavelength = chart_.ValueX(at.x());
  return wavelength >= low->x() && wavelength <= high->x();
}

void TSpExpSptmArea::ChartMouseDown(int x, int y, int baseWidth) {
  // Tested before the hit, so a press anywhere drops a picked band and cannot pick it again at
  // once.
  if (selected_) {
    band_.series->penWidth = baseWidth;
    selected_ = false;
    chart_.NotifyChanged();
    return;
  }
  if (Hits(QPoint(x, y))) {
    selected_ = true;
    band_.series->penWidth = baseWidth + 1;
    chart_.NotifyChanged();
  }
}

void TSpExpSptmArea::DragBand(int x, int halfWidth, int deviceStart) {
  if (!selected_) return;
  const double value = chart_.ValueX(x);
  // Casting NaN or a double beyond int's range is undefined, hence the finite test and the clamp;
  // 562.9 becomes 562.
  const int wavelength = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0e6, 1.0e6)) : 0;
  MoveBand(band_.series->title, wavelength, halfWidth, deviceStart);
}

void TSpExpSptmArea::MoveBand(const QString& /*name*/, int centre, int halfWidth, int /*deviceStart*/) {
  band_.series->Clear();
  band_.series->points = {QPointF(centre - halfWidth, kBandLevel), QPointF(centre + halfWidth, kBandLevel)};
  band_.centre = centre;
  chart_.NotifyChanged();
}

}  // namespace orva
