#include "instrument/colour/melanopic.h"

#include <gtest/gtest.h>

#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "photometry_results.h"

namespace orva {
namespace {

using test::Flat;
using test::Monochromatic;
using test::Published1Nm;
using test::ResultWith;

TEST(MelanopicIlluminance, EqualEnergyLightHasEqualMelanopicAndPhotopicValues) {
  auto record = ResultWith(Flat(380, 780, 1, 1.0f));
  MelanopicIlluminance(*record);
  EXPECT_NEAR(record->mpRatio, 1.00f, 2e-3f);
  EXPECT_FLOAT_EQ(record->mpRatio, record->melanopic / record->illuminance);
}

TEST(MelanopicIlluminance, D65ScalesWithTheS026Efficacy) {
  // CIE S 026: D65 has a melanopic efficacy of luminous radiation of 1.3262 mW/lm, so its
  // melanopic daylight efficacy ratio is 1; on this scale that is 0.683 × 1.21834 × 1.3262.
  auto record = ResultWith(Published1Nm(tables::cie_illuminant_D65_5nm));
  MelanopicIlluminance(*record);
  EXPECT_NEAR(record->mpRatio, 0.683 * 1.21834119129943 * 1.3262, 2e-3);
}

TEST(MelanopicIlluminance, PeakOfTheActionSpectrum) {
  // The S 026 melanopic action spectrum is 1 at 490 nm.
  auto record = ResultWith(Monochromatic(490));
  MelanopicIlluminance(*record);
  EXPECT_NEAR(record->melanopic, 0.683 * 1.21834119129943, 1e-6);
}

TEST(MelanopicIlluminance, NoIlluminanceGivesNoRatio) {
  auto record = ResultWith(Monochromatic(420));
  record->illuminance = 0.0f;
  record->mpRatio = 4.0f;
  MelanopicIlluminance(*record);
  EXPECT_GT(record->melanopic, 0.0f);
  EXPECT_EQ(record->mpRatio, 0.0f);
}

}  // namespace
}  // namespace orva
