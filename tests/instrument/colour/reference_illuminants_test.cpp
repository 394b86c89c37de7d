#include "instrument/colour/reference_illuminants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orva_tables/cie_daylight_basis_5nm.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"

namespace orva {
namespace {

constexpr int k560 = 52;  // 300 nm + 52 × 5 nm

void ExpectReferenceGrid(const SpectrumRecord& s) {
  EXPECT_EQ(s.count, 107);
  EXPECT_EQ(s.start, 300.0f);
  EXPECT_EQ(s.end, 830.0f);
  EXPECT_EQ(s.scale, 1.0f);
}

SpectrumRecord Marked() {
  SpectrumRecord s;
  s.count = 3;
  s.values[0] = 42.0f;
  return s;
}

TEST(ReferenceIlluminants, GeneratorsRefuseTemperaturesOutOfRangeAndLeaveTheRecord) {
  using Generator = std::int32_t (*)(SpectrumRecord&, float);
  struct Case {
    const char* name;
    Generator generate;
    float kelvin;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"daylight 999 K", SpecDaylight, 999.0f, 1},
      {"daylight 1000 K", SpecDaylight, 1000.0f, 0},
      {"daylight 35000 K", SpecDaylight, 35000.0f, 0},
      {"daylight 35001 K", SpecDaylight, 35001.0f, 1},
      {"Planck 0.5 K", SpecPlanck, 0.5f, 1},
      {"Planck 1 K", SpecPlanck, 1.0f, 0},
      {"Planck 1e6 K", SpecPlanck, 1e6f, 0},
      {"Planck 1000001 K", SpecPlanck, 1000001.0f, 1},
      {"mixture 999 K", SpecDaylightPlanckMix, 999.0f, 1},
      {"mixture 5000 K", SpecDaylightPlanckMix, 5000.0f, 0},
      {"daylight NaN", SpecDaylight, NAN, 1},
      {"Planck NaN", SpecPlanck, NAN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpectrumRecord s = Marked();
    EXPECT_EQ(c.generate(s, c.kelvin), c.expected);
    if (c.expected == 1) {
      EXPECT_EQ(s.count, 3);
      EXPECT_EQ(s.values[0], 42.0f);
    } else {
      ExpectReferenceGrid(s);
    }
  }
}

TEST(ReferenceIlluminants, HundredAt560Nanometres) {
  const float temperatures[] = {1.0f, 100.0f, 1000.0f, 2856.0f, 4000.0f, 6500.0f, 25000.0f, 1e6f};
  for (float kelvin : temperatures) {
    SCOPED_TRACE(kelvin);
    SpectrumRecord planck;
    ASSERT_EQ(SpecPlanck(planck, kelvin), 0);
    EXPECT_NEAR(planck.values[k560], 100.0f, 100.0f * 2e-7f);
    for (int i = 0; i < 107; ++i) EXPECT_TRUE(std::isfinite(planck.values[i])) << i;
  }
  // S0 is 100 and S1, S2 are 0 at 560 nm, so every daylight spectrum is 100 there.
  for (float kelvin : {1000.0f, 4000.0f, 6500.0f, 7000.0f, 35000.0f}) {
    SpectrumRecord daylight;
    ASSERT_EQ(SpecDaylight(daylight, kelvin), 0);
    EXPECT_EQ(daylight.values[k560], 100.0f) << kelvin;
  }
}

// CIE illuminant A is the Planckian radiator of 2848 K with c2 = 1.435e-2 m·K (CIE 15:2004),
// which is the same curve as 2848 × 1.4388 / 1.435 K with our c2.
TEST(ReferenceIlluminants, PlanckReproducesIlluminantA) {
  SpectrumRecord planck;
  ASSERT_EQ(SpecPlanck(planck, 2848.0f * 1.4388f / 1.435f), 0);
  const auto& a = tables::cie_illuminant_A_5nm;
  ASSERT_EQ(a.rows, 107);
  for (int i = 0; i < 107; ++i) EXPECT_NEAR(planck.values[i] / a.at(i, 0), 1.0, 1e-5) << a.key(i) << " nm";
}

// The published D65 is S0 + M1 S1 + M2 S2 with M1 = -0.295 and M2 = -0.689, taken from its
// chromaticity rounded to four decimals; ours come from 6504 K unrounded, so the two may
// differ by 0.001 (|S1| + |S2|) plus the table's own rounding.
TEST(ReferenceIlluminants, DaylightReproducesD65) {
  SpectrumRecord daylight;
  ASSERT_EQ(SpecDaylight(daylight, 6504.0f), 0);
  const auto& d65 = tables::cie_illuminant_D65_5nm;
  const auto& basis = tables::cie_daylight_basis_5nm;
  for (int i = 0; i < 107; ++i) {
    const double bound = 0.001 * (std::abs(basis.at(i, 1)) + std::abs(basis.at(i, 2))) + 1e-3;
    EXPECT_NEAR(daylight.values[i], d65.at(i, 0), bound) << d65.key(i) << " nm";
  }
}

TEST(ReferenceIlluminants, MixtureMovesFromPlanckToDaylight) {
  SpectrumRecord planck, daylight, mixture;
  ASSERT_EQ(SpecPlanck(planck, 4500.0f), 0);
  ASSERT_EQ(SpecDaylightPlanckMix(mixture, 4500.0f), 0);
  for (int i = 0; i < 107; ++i) EXPECT_EQ(mixture.values[i], planck.values[i]) << i;

  ASSERT_EQ(SpecPlanck(planck, 5000.0f), 0);
  ASSERT_EQ(SpecDaylight(daylight, 5000.0f), 0);
  ASSERT_EQ(SpecDaylightPlanckMix(mixture, 5000.0f), 0);
  ExpectReferenceGrid(mixture);
  for (int i = 0; i < 107; ++i)
    EXPECT_FLOAT_EQ(mixture.values[i], 0.5f * (planck.values[i] + daylight.values[i])) << i;

  ASSERT_EQ(SpecDaylight(daylight, 5500.0f), 0);
  ASSERT_EQ(SpecDaylightPlanckMix(mixture, 5500.0f), 0);
  for (int i = 0; i < 107; ++i) EXPECT_EQ(mixture.values[i], daylight.values[i]) << i;
}

}  // namespace
}  // namespace orva
