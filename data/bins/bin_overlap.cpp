#include "data/bins/bin_overlap.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>

namespace orva {
namespace {

// The grid coordinate of a chromaticity, held within the range Clipper computes exactly.
ClipperLib::cInt gridCoordinate(float value) {
  const long double scaled = static_cast<long double>(value) * 10000.0L;
  const auto limit = static_cast<long double>(ClipperLib::loRange);
  return static_cast<ClipperLib::cInt>(std::clamp(scaled, -limit, limit));
}

ClipperLib::Path gridPath(const BinQuad& quad) {
  ClipperLib::Path path;
  for (const BinPoint& corner : quad) path.emplace_back(gridCoordinate(corner.x), gridCoordinate(corner.y));
  return path;
}

}  // namespace

bool BinsOverlap(const BinQuad& a, const BinQuad& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(gridPath(a), ClipperLib::ptSubject, true);
  clipper.AddPath(gridPath(b), ClipperLib::ptClip, true);
  ClipperLib::Paths intersection;
  if (!clipper.Execute(ClipperLib::ctIntersection, intersection, ClipperLib::pftNonZero,
                       ClipperLib::pftNonZero))
    return false;
  return std::any_of(intersection.begin(), intersection.end(), [](const ClipperLib::Path& piece) {
    return static_cast<float>(std::fabs(ClipperLib::Area(piece))) > 0.0f;
  });
}

}  // namespace orva
