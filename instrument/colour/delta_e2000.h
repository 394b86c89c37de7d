#pragma once
// The CIEDE2000 colour difference (CIE 142-2001; Sharma, Wu and Dalal 2005), kL = kC = kH = 1.

namespace orva {

// ΔE00² of two CIELAB colours, without the final square root.
double DeltaE2000Squared(const float lab1[3], const float lab2[3]);

// ΔE00 of two XYZ colours, each taken to CIELAB against the given white.
float DeltaE2000(const float white[3], const float xyz1[3], const float xyz2[3]);

}  // namespace orva
