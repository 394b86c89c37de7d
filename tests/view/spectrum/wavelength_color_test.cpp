/*
 * Checks WavelengthToColor against fixed RGB values, one wavelength per case. The cases pin pure
 * blue, cyan and red at 440, 490 and 645 nm, a mixed colour at 380 and at 550 nm, and both dark
 * ends, where 1000 nm is still a dim red but 1001 nm is black.
 */
#include <gtest/gtest.h>

#include "view/spectrum/wavelength_color.h"

namespace orva {
namespace {

struct ColourCase {
  float wavelength;
  // A plain 0 in the cases stands for black.
  TColor expected;
};

class WavelengthToColorTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(WavelengthToColorTest, GivesTheRainbowColourTruncated) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(WavelengthToColor(c.wavelength), c.expected) << c.wavelength << " nm";
}

// Violet fades in from 300 nm, red fades out towards 1000 nm; outside both, black.
INSTANTIATE_TEST_SUITE_P(Wavelengths, WavelengthToColorTest,
                         ::testing::Values(ColourCase{380.0f, ColorFromRgb(83, 0, 195)},
                                           ColourCase{550.0f, ColorFromRgb(145, 255, 0)},
                                           ColourCase{299.0f, 0}, ColourCase{1001.0f, 0},
                                           ColourCase{440.0f, ColorFromRgb(0, 0, 255)},
                                           ColourCase{490.0f, ColorFromRgb(0, 255, 255)},
                                           ColourCase{645.0f, ColorFromRgb(255, 0, 0)},
                                           ColourCase{1000.0f, ColorFromRgb(76, 0, 0)}));

}  // namespace
}  // namespace orva
