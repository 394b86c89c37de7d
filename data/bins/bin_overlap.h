#pragma once
// Whether two bins cover a common area, by polygon clipping.
#include "data/bins/bin_records.h"

namespace orva {

// True when the intersection of the quadrangles a (the bin being added or changed) and b (an
// existing bin) has a piece of positive area; bins that only share an edge or a corner do not
// overlap. Corners are compared on a grid of 1/10000, each coordinate multiplied by 10000 and
// truncated toward zero (a corner stored as 0.4475 becomes 4474), and both outlines are filled by
// the non-zero rule, so a crossed outline covers both of its loops.
bool BinsOverlap(const BinQuad& a, const BinQuad& b);

}  // namespace orva
