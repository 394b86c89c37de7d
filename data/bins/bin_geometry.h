#pragma once
// Plane geometry of the bins: polygon area and the inside test the classifier uses.
#include <span>

#include "data/bins/bin_records.h"

namespace orva {

// Shoelace area, accumulated in double precision: positive for counter-clockwise corners
// (x to the right, y upwards), negative for clockwise ones.
double SignedPolygonArea(std::span<const BinPoint> points);

// True when point lies inside or on the border of the convex polygon, whichever way its
// corners run: the triangles (previous corner, corner, point) over all edges have areas of one
// sign or zero.
bool PointInConvexPolygon(BinPoint point, std::span<const BinPoint> corners);

}  // namespace orva
