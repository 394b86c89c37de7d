#include "instrument/colour/camera_to_display.h"

#include <cmath>

#include "instrument/colour/positive_power.h"

namespace orva {

namespace {

using namespace camera_display;

// ITU-R BT.709 opto-electronic transfer curve; a negative result is taken as 0.
double TransferCurve(double v) {
  const double encoded = v < 0.018 ? 4.5 * v : 1.099 * PositivePower(v, 0.45) - 0.099;
  return encoded < 0.0 ? 0.0 : encoded;
}

}  // namespace

void CameraToDisplayXyz(const float rgb[3], float xyz[3]) {
  double camera[3];
  for (int r = 0; r < 3; ++r)
    camera[r] = kCameraMatrix[r][0] * rgb[0] + kCameraMatrix[r][1] * rgb[1] + kCameraMatrix[r][2] * rgb[2];

  double display[3];
  for (int c = 0; c < 3; ++c) {
    const double saturated =
        kSaturationDiagonal * camera[c] + kSaturationOther * (camera[(c + 1) % 3] + camera[(c + 2) % 3]);
    // Clipped before the curve, unlike other TLCI tools: the display shows no negative light.
    const double clipped = saturated < 0.0 ? 0.0 : saturated;
    display[c] = PositivePower(TransferCurve(clipped), kDisplayGamma);
  }

  for (int r = 0; r < 3; ++r)
    xyz[r] = static_cast<float>(kDisplayMatrix[r][0] * display[0] + kDisplayMatrix[r][1] * display[1] +
                                kDisplayMatrix[r][2] * display[2]);
}

}  // namespace orva
