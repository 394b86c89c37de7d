#pragma once
// The published chromatic-adaptation and cone-response matrices, applied to a triple.
// Arithmetic in double, results stored as float; out may be the same array as in.

namespace orva {

// CMCCAT2000 (Li, Luo, Rigg and Hunt 2002): XYZ to sharpened RGB, and back.
void CmcCat2000(float out[3], const float xyz[3]);
void CmcCat2000Inverse(float out[3], const float rgb[3]);

// CIECAM02 (CIE 159:2004): the CAT02 matrix, its inverse, and the Hunt-Pointer-Estévez
// matrix from XYZ to cone responses.
void Cat02(float out[3], const float xyz[3]);
void Cat02Inverse(float out[3], const float rgb[3]);
void HpeFromXyz(float out[3], const float xyz[3]);

}  // namespace orva
