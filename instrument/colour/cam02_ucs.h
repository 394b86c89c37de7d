#pragma once
// CIECAM02 (CIE 159:2004) followed by CAM02-UCS (Luo, Cui and Li 2006), under the fixed
// viewing conditions of IES TM-30: adapting luminance 100 cd/m², background Y 20, average
// surround, complete adaptation to the given white.

namespace orva {

// Writes J', a', b' and the hue angle in degrees (0 to 360) into out and returns 1. Returns 0
// and writes nothing when a cone response of the white or the sample is not positive.
int XyzToCam02Ucs(const float white[3], float out[4], const float xyz[3]);

}  // namespace orva
