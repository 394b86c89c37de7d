#include "instrument/colour/dominant_wavelength.h"

#include <cmath>

#include "instrument/colour/reference_tables.h"

namespace orva {

namespace {

// The equal-energy white, as the 32-bit float the chromaticities are compared with.
constexpr double kWhite = static_cast<double>(1.0f / 3.0f);

// The locus point straight above the white.
constexpr std::int32_t kVerticalNm = 554;

// Slope differences at or above this count as no match.
constexpr double kNoMatch = 99999.0;

struct Offset {
  double dx;
  double dy;
};

Offset FromWhite(double x, double y) { return {x - kWhite, y - kWhite}; }

double Cross(Offset a, Offset b) { return a.dx * b.dy - a.dy * b.dx; }

// Signs agree, or one of the two is exactly 0 and leaves that axis free.
bool SameSide(double a, double b) { return a == 0.0 || b == 0.0 || (a > 0.0) == (b > 0.0); }

Offset LocusOffset(const DominantWavelengthLocus& locus, int index) {
  return FromWhite(locus.x[index], locus.y[index]);
}

// y lies below the straight line through the white and the locus point.
bool BelowLineTo(const DominantWavelengthLocus& locus, int index, double x, double y) {
  const Offset end = LocusOffset(locus, index);
  return y < kWhite + end.dy / end.dx * (x - kWhite);
}

bool IsPurple(const DominantWavelengthLocus& locus, double x, double y) {
  return BelowLineTo(locus, 0, x, y) && BelowLineTo(locus, locus.count - 1, x, y);
}

// Each locus point's offset from the white and the slope of that direction (0 where it is
// vertical), which never change.
struct LocusDirections {
  Offset offset[kLocusPoints];
  double slope[kLocusPoints];
};

LocusDirections DirectionsOf(const DominantWavelengthLocus& locus) {
  LocusDirections directions{};
  for (int i = 0; i < locus.count; ++i) {
    const Offset point = LocusOffset(locus, i);
    directions.offset[i] = point;
    directions.slope[i] = point.dx == 0.0 ? 0.0 : point.dy / point.dx;
  }
  return directions;
}

// The index of the locus point whose direction from the white, within the same quadrant,
// has the slope nearest to the offset's; -1 when none is near. A vertical offset takes the
// point straight above the white.
int LocusPointTowards(const DominantWavelengthLocus& locus, const LocusDirections& directions,
                      Offset offset) {
  if (offset.dx == 0.0) return kVerticalNm - locus.first;
  const double slope = offset.dy / offset.dx;
  int best = -1;
  double bestDifference = kNoMatch;
  for (int i = 0; i < locus.count; ++i) {
    const Offset point = directions.offset[i];
    if (point.dx == 0.0 || !SameSide(offset.dx, point.dx) || !SameSide(offset.dy, point.dy)) continue;
    const double difference = std::fabs(directions.slope[i] - slope);
    if (difference < bestDifference) {
      best = i;
      bestDifference = difference;
    }
  }
  return best;
}

double Length(Offset offset) { return std::hypot(offset.dx, offset.dy); }

}  // namespace

std::int32_t DominantWavelength(ColourResult& record) {
  const DominantWavelengthLocus& locus = ColourTablesGet().locus;
  static const LocusDirections directions = DirectionsOf(locus);
  const double x = record.yxy[1], y = record.yxy[2];
  if (!std::isfinite(x) || !std::isfinite(y)) return 0;
  const Offset offset = FromWhite(x, y);

  if (IsPurple(locus, x, y)) {
    // The complementary wavelength lies on the opposite side of the white.
    const int complementary = LocusPointTowards(locus, directions, {-offset.dx, -offset.dy});
    if (complementary < 0) return 0;
    // Distance ratio along the ray from the white to the purple line, by the ratio of the
    // cross products with the line's direction.
    const Offset violet = LocusOffset(locus, 0);
    const Offset red = LocusOffset(locus, locus.count - 1);
    const Offset purpleLine{red.dx - violet.dx, red.dy - violet.dy};
    record.purity = static_cast<float>(Cross(offset, purpleLine) / Cross(violet, purpleLine));
    return -(locus.first + complementary);
  }

  const int dominant = LocusPointTowards(locus, directions, offset);
  if (dominant < 0) return 0;
  record.purity = static_cast<float>(Length(offset) / Length(LocusOffset(locus, dominant)));
  return locus.first + dominant;
}

}  // namespace orva
