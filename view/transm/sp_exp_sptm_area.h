#pragma once
// The movable band of the transmittance chart: a flat area at 100 % from centre - half-width to
// centre + half-width that a click picks and the mouse drags. The chart answers where the mouse
// is; the band keeps its own points, centre and pick.
#include <QPointF>
#include <QString>
#include <vector>

#include "data/queues/t_color.h"

namespace orva {

struct BandRecord {
  QString name;
  int centre = 0;  // nm
  TColor colour = 0;
  std::vector<QPointF> points;  // the band series
  bool active = false;
  int penWidth = 1;
};

class TSpExpSptmArea {
 public:
  static constexpr int kFirstCentre = 560;
  static constexpr TColor kBandColour = 0xFFFF00;

  // The band "range_mark" at 560 nm, not picked.
  TSpExpSptmArea();

  // The first points of a band series: (x, 100) and (x + 50, 100).
  static std::vector<QPointF> NewBandSeries(int x);
  // A click: a picked band is dropped (its pen back to the base width); otherwise an active band
  // the click hits is picked, its pen one wider.
  void ChartMouseDown(bool hitsBand, int baseWidth);
  // While picked, the band follows the mouse's wavelength.
  void DragBand(int cursorWavelength, int halfWidth, int deviceStart);
  // The band anew at centre ± half-width. No range check: the mean then says "range error!".
  void MoveBand(const QString& name, int centre, int halfWidth, int deviceStart);
  void MoveRangeMark(int centre, int halfWidth, int deviceStart) {
    MoveBand(band_.name, centre, halfWidth, deviceStart);
  }

  BandRecord& band() { return band_; }
  const BandRecord& band() const { return band_; }
  bool selected() const { return selected_; }

 private:
  BandRecord band_;
  bool selected_ = false;
};

}  // namespace orva
