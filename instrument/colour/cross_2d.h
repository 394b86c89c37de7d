#pragma once
namespace orva {

// a·d − c·b: the cross product of the plane vectors (a, b) and (c, d), twice the signed area of
// the triangle they span (the gamut polygons sum these).
inline float Cross2D(float a, float b, float c, float d) { return a * d - c * b; }

}  // namespace orva
