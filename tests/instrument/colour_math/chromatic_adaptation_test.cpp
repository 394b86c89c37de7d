// The published adaptation matrices: each inverse undoes its matrix, and every forward matrix
// is normalised so that the equal-energy stimulus gives equal responses.
#include "instrument/colour/chromatic_adaptation.h"

#include <gtest/gtest.h>

namespace {

using namespace orva;
using Transform = void (*)(float[3], const float[3]);

struct Pair {
  const char* name;
  Transform forward;
  Transform inverse;
};
constexpr Pair kPairs[] = {
    {"CMCCAT2000", CmcCat2000, CmcCat2000Inverse},
    {"CAT02", Cat02, Cat02Inverse},
};

TEST(ChromaticAdaptation, InverseTimesMatrixIsIdentity) {
  // The inverses are printed to six decimals, so the products are the identity to about 1e-6.
  for (const auto& p : kPairs) {
    SCOPED_TRACE(p.name);
    for (int column = 0; column < 3; ++column) {
      float unit[3] = {0, 0, 0};
      unit[column] = 1;
      float there[3], back[3], reverse[3], again[3];
      p.forward(there, unit);
      p.inverse(back, there);
      p.inverse(reverse, unit);
      p.forward(again, reverse);
      for (int row = 0; row < 3; ++row) {
        EXPECT_NEAR(back[row], row == column ? 1.0 : 0.0, 2e-6);
        EXPECT_NEAR(again[row], row == column ? 1.0 : 0.0, 2e-6);
      }
    }
  }
}

TEST(ChromaticAdaptation, PublishedFirstRows) {
  struct Case {
    const char* name;
    Transform transform;
    double row[3];
  };
  const Case cases[] = {
      {"CMCCAT2000", CmcCat2000, {0.7982, 0.3389, -0.1371}},
      {"CMCCAT2000 inverse", CmcCat2000Inverse, {1.076450, -0.237662, 0.161212}},
      {"CAT02", Cat02, {0.7328, 0.4296, -0.1624}},
      {"CAT02 inverse", Cat02Inverse, {1.096124, -0.278869, 0.182745}},
      {"HPE", HpeFromXyz, {0.38971, 0.68898, -0.07868}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int column = 0; column < 3; ++column) {
      float unit[3] = {0, 0, 0};
      unit[column] = 1;
      float out[3];
      c.transform(out, unit);
      EXPECT_FLOAT_EQ(out[0], static_cast<float>(c.row[column]));
    }
  }
  // The short-wave cone response of Hunt-Pointer-Estévez is Z itself.
  const float xyz[3] = {12.5f, -3.0f, 41.0f};
  float cones[3];
  HpeFromXyz(cones, xyz);
  EXPECT_EQ(cones[2], 41.0f);
}

TEST(ChromaticAdaptation, EqualEnergyGivesEqualResponses) {
  const float equalEnergy[3] = {100, 100, 100};
  const Transform transforms[] = {CmcCat2000, CmcCat2000Inverse, Cat02, Cat02Inverse, HpeFromXyz};
  for (const auto transform : transforms) {
    float out[3];
    transform(out, equalEnergy);
    for (const float response : out) EXPECT_NEAR(response, 100.0, 1.5e-3);
  }
}

TEST(ChromaticAdaptation, InPlace) {
  float v[3] = {19.31f, 23.93f, 10.14f};
  float copy[3];
  Cat02(copy, v);
  Cat02(v, v);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], copy[i]);
}

}  // namespace
