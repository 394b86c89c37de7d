#include "data/bins/bin_geometry.h"

#include <cmath>
#include <cstdlib>

namespace orva {

double SignedPolygonArea(std::span<const BinPoint> points) {
  if (points.empty()) return 0.0;
  double sum = 0.0;
  BinPoint previous = points.back();
  for (const BinPoint& corner : points) {
    sum += static_cast<double>(previous.x) * corner.y - static_cast<double>(previous.y) * corner.x;
    previous = corner;
  }
  return sum / 2.0;
}

bool PointInConvexPolygon(BinPoint point, std::span<const BinPoint> corners) {
  int positive = 0, negative = 0, zero = 0;
  BinPoint previous = corners.empty() ? BinPoint{} : corners.back();
  for (const BinPoint& corner : corners) {
    const BinPoint triangle[] = {previous, corner, point};
    const auto area = static_cast<float>(SignedPolygonArea(triangle));
    // A chromaticity that is no number (a dark spectrum's 0/0) lies in no bin.
    if (std::isnan(area)) return false;
    if (area > 0.0f)
      ++positive;
    else if (area < 0.0f)
      ++negative;
    else
      ++zero;
    previous = corner;
  }
  return std::abs(positive - negative) + zero == static_cast<int>(corners.size());
}

}  // namespace orva
