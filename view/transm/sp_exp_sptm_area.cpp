#include "view/transm/sp_exp_sptm_area.h"

namespace orva {
namespace {

constexpr double kBandLevel = 100.0;
constexpr int kFirstBandWidth = 50;

}  // namespace

TSpExpSptmArea::TSpExpSptmArea() {
  band_.name = QStringLiteral("range_mark");
  band_.centre = kFirstCentre;
  band_.colour = kBandColour;
  band_.points = NewBandSeries(kFirstCentre);
}

std::vector<QPointF> TSpExpSptmArea::NewBandSeries(int x) {
  return {QPointF(x, kBandLevel), QPointF(x + kFirstBandWidth, kBandLevel)};
}

void TSpExpSptmArea::ChartMouseDown(bool hitsBand, int baseWidth) {
  if (selected_) {
    band_.penWidth = baseWidth;
    selected_ = false;
    return;
  }
  if (band_.active && hitsBand) {
    selected_ = true;
    band_.penWidth = baseWidth + 1;
  }
}

void TSpExpSptmArea::DragBand(int cursorWavelength, int halfWidth, int deviceStart) {
  if (selected_) MoveBand(band_.name, cursorWavelength, halfWidth, deviceStart);
}

void TSpExpSptmArea::MoveBand(const QString& /*name*/, int centre, int halfWidth, int /*deviceStart*/) {
  band_.points = {QPointF(centre - halfWidth, kBandLevel), QPointF(centre + halfWidth, kBandLevel)};
  band_.centre = centre;
}

}  // namespace orva
