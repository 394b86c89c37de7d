#pragma once
// The movable band of the transmittance chart: a flat area at 100 % from centre - half-width to
// centre + half-width, drawn as a series of the chart, that a click picks and the mouse drags.
#include <QPoint>
#include <QString>

#include "data/queues/t_color.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva {

struct BandRecord {
  QString name;
  int centre = 0;  // nm
  TColor colour = 0;
  ChartSeries* series = nullptr;  // owned by the chart
};

class TSpExpSptmArea {
 public:
  static constexpr int kFirstCentre = 560;
  static constexpr TColor kBandColour = 0xFFFF00;

  // The band "range_mark" at 560 nm on the chart (not put on it), not picked.
  explicit TSpExpSptmArea(SpectrumChartModel& chart);

  // A new area series titled by the record, in the colour, with the points (x, 100) and
  // (x + 50, 100) and no outline; not on the chart yet.
  ChartSeries* NewBandSeries(const BandRecord& record, int x, TColor colour);
  // A click at (x, y) in the chart's pixels: a picked band is dropped (its pen back to the base
  // width); otherwise an active band the click falls on is picked, its pen one wider.
  void ChartMouseDown(int x, int y, int baseWidth);
  // While picked, the band follows the wavelength under the mouse's pixel column.
  void DragBand(int x, int halfWidth, int deviceStart);
  // The band anew at centre ± half-width. No range check: the mean then says "range error!".
  void MoveBand(const QString& name, int centre, int halfWidth, int deviceStart);
  void MoveRangeMark(int centre, int halfWidth, int deviceStart) {
    MoveBand(band_.name, centre, halfWidth, deviceStart);
  }
  // Whether the pixel lies on the band: within its wavelengths, inside the plot.
  bool Hits(QPoint at) const;

  BandRecord& band() { return band_; }
  const BandRecord& band() const { return band_; }
  bool selected() const { return selected_; }

 private:
  SpectrumChartModel& chart_;
  BandRecord band_;
  bool selected_ = false;
};

}  // namespace orva
