// The camera and display model of the television lighting consistency index.
#include "instrument/colour/camera_to_display.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orva {
namespace {

// ITU-R BT.709: D65 white (x 0.3127, y 0.3290), green primary (x 0.30, y 0.60).
constexpr double kWhiteX = 0.3127, kWhiteY = 0.3290;
constexpr double kGreenX = 0.30, kGreenY = 0.60;

struct Xy {
  double x, y;
};

Xy Chromaticity(const float xyz[3]) {
  const double sum = static_cast<double>(xyz[0]) + xyz[1] + xyz[2];
  return {xyz[0] / sum, xyz[1] / sum};
}

// A grey camera signal stays grey through both matrices (their rows sum to 1), so the display
// shows the D65 white at the luminance of the BT.709 curve to the power 2.4: 4.5 V below
// 0.018, 1.099 V^0.45 - 0.099 above.
TEST(CameraToDisplayXyz, GreySignalsAreD65AtTheCurvesLuminance) {
  struct Case {
    float signal;
    double encoded;
  };
  const Case cases[] = {
      {1.0f, 1.0},
      {0.5f, 1.099 * std::pow(0.5, 0.45) - 0.099},
      {0.02f, 1.099 * std::pow(0.02, 0.45) - 0.099},
      {0.01f, 0.045},  // the linear part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    const float rgb[3] = {c.signal, c.signal, c.signal};
    float xyz[3];
    CameraToDisplayXyz(rgb, xyz);
    EXPECT_NEAR(xyz[1], std::pow(c.encoded, 2.4), 1e-6 + 1e-5 * xyz[1]);
    const Xy xy = Chromaticity(xyz);
    EXPECT_NEAR(xy.x, kWhiteX, 1e-4);
    EXPECT_NEAR(xy.y, kWhiteY, 1e-4);
  }
}

TEST(CameraToDisplayXyz, WhiteSignalIsTheDisplayWhite) {
  const float white[3] = {1.0f, 1.0f, 1.0f};
  float xyz[3];
  CameraToDisplayXyz(white, xyz);
  EXPECT_NEAR(xyz[0], 0.950456, 1e-5);
  EXPECT_NEAR(xyz[1], 1.0, 1e-5);
  EXPECT_NEAR(xyz[2], 1.089058, 1e-5);
}

// Pure camera green: the camera matrix drives red and blue negative, which are clipped, so the
// display shows its green primary alone.
TEST(CameraToDisplayXyz, ChannelsDrivenNegativeAreClippedToZero) {
  const float green[3] = {0.0f, 1.0f, 0.0f};
  float xyz[3];
  CameraToDisplayXyz(green, xyz);
  ASSERT_GT(xyz[1], 0.0f);
  const Xy xy = Chromaticity(xyz);
  EXPECT_NEAR(xy.x, kGreenX, 1e-4);
  EXPECT_NEAR(xy.y, kGreenY, 1e-4);

  for (const float level : {0.0f, -1.0f}) {
    const float rgb[3] = {level, level, level};
    CameraToDisplayXyz(rgb, xyz);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(xyz[c], 0.0f);
  }
}

}  // namespace
}  // namespace orva
