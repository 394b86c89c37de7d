// CIEDE2000 against the published test data of Sharma, Wu and Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data, and mathematical
// observations", Color Res. Appl. 30(1):21-30, 2005, Table 1.
#include "instrument/colour/delta_e2000.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using orva::DeltaE2000;
using orva::DeltaE2000Squared;

struct SamplePair {
  float lab1[3];
  float lab2[3];
  double deltaE;
};

// Table 1: the 34 pairs, L*, a*, b* of each colour and ΔE00.
constexpr SamplePair kSharmaWuDalal[] = {
    {{50.0000f, 2.6772f, -79.7751f}, {50.0000f, 0.0000f, -82.7485f}, 2.0425},
    {{50.0000f, 3.1571f, -77.2803f}, {50.0000f, 0.0000f, -82.7485f}, 2.8615},
    {{50.0000f, 2.8361f, -74.0200f}, {50.0000f, 0.0000f, -82.7485f}, 3.4412},
    {{50.0000f, -1.3802f, -84.2814f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {{50.0000f, -1.1848f, -84.8006f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {{50.0000f, -0.9009f, -85.5211f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {{50.0000f, 0.0000f, 0.0000f}, {50.0000f, -1.0000f, 2.0000f}, 2.3669},
    {{50.0000f, -1.0000f, 2.0000f}, {50.0000f, 0.0000f, 0.0000f}, 2.3669},
    {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0009f}, 7.1792},
    {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0010f}, 7.1792},
    {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0011f}, 7.2195},
    {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0012f}, 7.2195},
    {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0009f, -2.4900f}, 4.8045},
    {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0010f, -2.4900f}, 4.8045},
    {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0011f, -2.4900f}, 4.7461},
    {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 0.0000f, -2.5000f}, 4.3065},
    {{50.0000f, 2.5000f, 0.0000f}, {73.0000f, 25.0000f, -18.0000f}, 27.1492},
    {{50.0000f, 2.5000f, 0.0000f}, {61.0000f, -5.0000f, 29.0000f}, 22.8977},
    {{50.0000f, 2.5000f, 0.0000f}, {56.0000f, -27.0000f, -3.0000f}, 31.9030},
    {{50.0000f, 2.5000f, 0.0000f}, {58.0000f, 24.0000f, 15.0000f}, 19.4535},
    {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.1736f, 0.5854f}, 1.0000},
    {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2972f, 0.0000f}, 1.0000},
    {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 1.8634f, 0.5757f}, 1.0000},
    {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2592f, 0.3350f}, 1.0000},
    {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644},
    {{63.0109f, -31.0961f, -5.8663f}, {62.8187f, -29.7946f, -4.0864f}, 1.2630},
    {{61.2901f, 3.7196f, -5.3901f}, {61.4292f, 2.2480f, -4.9620f}, 1.8731},
    {{35.0831f, -44.1164f, 3.7933f}, {35.0232f, -40.0716f, 1.5901f}, 1.8645},
    {{22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373},
    {{36.4612f, 47.8580f, 18.3852f}, {36.2715f, 50.5065f, 21.2231f}, 1.4146},
    {{90.8027f, -2.0831f, 1.4410f}, {91.1528f, -1.6435f, 0.0447f}, 1.4441},
    {{90.9257f, -0.5406f, -0.9208f}, {88.6381f, -0.8985f, -0.7239f}, 1.5381},
    {{6.7747f, -0.2908f, -2.4247f}, {5.8714f, -0.0985f, -2.2286f}, 0.6377},
    {{2.0776f, 0.0795f, -1.1350f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082},
};
static_assert(std::size(kSharmaWuDalal) == 34);

TEST(DeltaE2000Squared, ReproducesPublishedTestPairsInBothOrders) {
  int number = 0;
  for (const auto& pair : kSharmaWuDalal) {
    SCOPED_TRACE(++number);
    EXPECT_NEAR(std::sqrt(DeltaE2000Squared(pair.lab1, pair.lab2)), pair.deltaE, 1e-4);
    // ΔE00 is symmetric (Sharma et al., section "mathematical observations").
    EXPECT_NEAR(std::sqrt(DeltaE2000Squared(pair.lab2, pair.lab1)), pair.deltaE, 1e-4);
  }
}

TEST(DeltaE2000Squared, IdenticalColoursAndGreys) {
  const float colour[3] = {41.5f, -12.25f, 33.0f};
  const float grey[3] = {50.0f, 0.0f, 0.0f};
  EXPECT_EQ(DeltaE2000Squared(colour, colour), 0.0);
  EXPECT_EQ(DeltaE2000Squared(grey, grey), 0.0);
}

TEST(DeltaE2000Squared, OppositeHuesCountAsExactly180DegreesApart) {
  // SamplePair 14 of the published data: two hues exactly opposite each other are not "more than
  // 180° apart", so ΔE00 equals its limit from the side where the hue with the larger angle
  // turns back by a hair. Each hue angle rounds on its own, and for these pairs a plain
  // comparison of the rounded angles lands on the other side, off by up to 13 units.
  const float opposites[][2] = {{-30, 3}, {-30, 14}, {-29, 9}, {-29, 26}, {-28, -19}, {-30, -2}};
  for (const auto& ab : opposites) {
    SCOPED_TRACE(testing::Message() << ab[0] << ", " << ab[1]);
    const float first[3] = {50, ab[0], ab[1]};
    const float second[3] = {50, -ab[0], -ab[1]};
    const auto hue = [](const float lab[3]) {
      const double h = std::atan2(lab[2], lab[1]);
      return h < 0 ? h + 2 * std::numbers::pi : h;
    };
    const bool firstIsLarger = hue(first) > hue(second);
    const float* larger = firstIsLarger ? first : second;
    const double turnedBack = hue(larger) - 1e-6;
    const double chroma = std::hypot(larger[1], larger[2]);
    const float nudged[3] = {50, static_cast<float>(chroma * std::cos(turnedBack)),
                             static_cast<float>(chroma * std::sin(turnedBack))};
    const double limit =
        std::sqrt(firstIsLarger ? DeltaE2000Squared(nudged, second) : DeltaE2000Squared(first, nudged));
    EXPECT_NEAR(std::sqrt(DeltaE2000Squared(first, second)), limit, 1e-3);
    EXPECT_NEAR(std::sqrt(DeltaE2000Squared(second, first)), limit, 1e-3);
  }
}

// CIELAB back to XYZ (CIE 15:2004, the inverse of the compression), so that the published
// pairs can be fed through DeltaE2000's own conversion.
void LabToXyz(const float white[3], const float lab[3], float xyz[3]) {
  const double fy = (lab[0] + 16.0) / 116.0;
  const double f[3] = {fy + lab[1] / 500.0, fy, fy - lab[2] / 200.0};
  for (int i = 0; i < 3; ++i) {
    const double t =
        f[i] > 6.0 / 29.0 ? f[i] * f[i] * f[i] : 3.0 * (6.0 / 29.0) * (6.0 / 29.0) * (f[i] - 4.0 / 29.0);
    xyz[i] = static_cast<float>(t * white[i]);
  }
}

TEST(DeltaE2000, ReproducesPublishedPairsFromTristimulusValues) {
  const float d65[3] = {95.047f, 100.0f, 108.883f};
  int number = 0;
  for (const auto& pair : kSharmaWuDalal) {
    SCOPED_TRACE(++number);
    // Pairs 9-16 sit on a discontinuity of the hue terms by design; float XYZ cannot
    // hold them exactly enough to stay on the published side.
    if (number >= 9 && number <= 16) continue;
    float xyz1[3], xyz2[3];
    LabToXyz(d65, pair.lab1, xyz1);
    LabToXyz(d65, pair.lab2, xyz2);
    EXPECT_NEAR(DeltaE2000(d65, xyz1, xyz2), pair.deltaE, 2e-3);
  }
}

TEST(DeltaE2000, IdenticalColoursAreZero) {
  const float d65[3] = {95.047f, 100.0f, 108.883f};
  const float samples[][3] = {{95.047f, 100.0f, 108.883f}, {20.0f, 12.0f, 40.0f}, {0.0f, 0.0f, 0.0f}};
  for (const auto& xyz : samples) EXPECT_EQ(DeltaE2000(d65, xyz, xyz), 0.0f);
}

}  // namespace
