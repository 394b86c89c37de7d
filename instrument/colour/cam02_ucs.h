#pragma once
// CIECAM02 (CIE 159:2004) followed by CAM02-UCS (Luo, Cui and Li 2006), under the fixed
// viewing conditions of IES TM-30: adapting luminance 100 cd/m², background Y 20, average
// surround, complete adaptation to the given white.

namespace orva {

// The part of the conversion that depends on the white alone, worked out once for all the
// samples seen under one light.
struct Cam02White {
  float rgb[3]{};       // CAT02 response
  bool usable{};        // every cone response positive
  double achromatic{};  // achromatic response
};

Cam02White Cam02WhiteOf(const float white[3]);

// Writes J', a', b' and the hue angle in degrees (0 to 360) into out and returns 1. Returns 0
// and writes nothing when a cone response of the white or the sample is not positive.
int XyzToCam02Ucs(const float white[3], float out[4], const float xyz[3]);

// The conversion of count samples against a white worked out before, four at a time: out[i] for
// every sample before the first that the model cannot take (or none when the white is not
// usable). Returns how many were written, count when all were.
int XyzToCam02UcsEach(const Cam02White& white, float (*out)[4], const float (*xyz)[3], int count);

}  // namespace orva
