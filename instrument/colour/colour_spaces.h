#pragma once
// Chromaticity coordinates and uniform colour spaces from tristimulus values. A triple is
// (Y, c1, c2): the luminance first, then the two coordinates. Arithmetic is done in double,
// results are stored as float.

namespace orva {

// (Y, x, y) of CIE 1931; all three 0 when X + Y + Z is below 1e-9.
void XyzToYxy(float out[3], const float xyz[3]);
// (Y, u, v) of CIE 1960; u = v = 0 when X + 15Y + 3Z is below 1e-9.
void XyzToYuv(float out[3], const float xyz[3]);
// (Y, u', v') of CIE 1976; u' = v' = 0 when X + 15Y + 3Z is below 1e-9.
void XyzToYuvPrime(float out[3], const float xyz[3]);
// CIELAB (L*, a*, b*) relative to the given white.
void XyzToLab(const float white[3], float lab[3], const float xyz[3]);
// CIE 1964 (W*, U*, V*) relative to the given white.
void XyzToUvw(const float white[3], float out[3], const float xyz[3]);
// The same for a sample already given as (Y, u, v) of CIE 1960.
void YuvToUvw(const float white[3], float out[3], const float yuv[3]);
// Euclidean distance of two triples.
float Distance3(const float a[3], const float b[3]);

}  // namespace orva
