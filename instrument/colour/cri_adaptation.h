#pragma once
namespace orva {

// The von Kries adaptation coefficients of the CIE colour rendering method (CIE 13.3-1995):
// from (Y, u, v) in CIE 1960 UCS, out = (Y, c, d) with c = (4 - u - 10 v) / v and
// d = (1.708 v - 1.481 u + 0.404) / v. For v below 1e-9, c = d = 0 and Y is not written.
void CriAdaptationCoefficients(float out[3], const float yuv[3]);

}  // namespace orva
