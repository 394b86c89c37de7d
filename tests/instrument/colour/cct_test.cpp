#include "instrument/colour/cct.h"

#include <gtest/gtest.h>

#include "instrument/colour/cri_adaptation.h"
#include "instrument/colour/cross_2d.h"
#include "instrument/colour/table_spectrum.h"
#include "instrument/colour/tristimulus.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "test_lights.h"

namespace orva {
namespace {

TEST(CctFromXyz, RobertsonTemperatures) {
  struct Case {
    const char* name;
    float x, y, z;
    std::int32_t result;
    std::uint32_t kelvin;
  };
  const Case cases[] = {
      {"equal energy", 1.0f, 1.0f, 1.0f, 0, 5454},
      {"D65 white", 0.95047f, 1.0f, 1.08883f, 0, 6502},
      {"A white", 1.0985f, 1.0f, 0.35585f, 0, 2855},
      {"no light", 0.0f, 0.0f, 0.0f, -1, 0},
      {"crosses no line", 2.0f, 1.0f, 0.1f, -1, 0},
      // x, y = 0.4369, 0.4041 lies on the locus at 3000 K; the misprinted 325 mired row
      // (u = 0.24702) would move it.
      {"3000 K through the 325 mired row", 0.4369f / 0.4041f, 1.0f, (1.0f - 0.4369f - 0.4041f) / 0.4041f, 0,
       3000},
      // u, v land exactly on the point of the 10 mired line: a distance of 0 is a crossing.
      {"exactly on the 10 mired line", 1.01918077f, 1.0f, 2.1821804f, 0, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t kelvin = 12345;
    EXPECT_EQ(CctFromXyz(kelvin, c.x, c.y, c.z), c.result);
    EXPECT_EQ(kelvin, c.kelvin);
  }
}

// CIE 15:2004: illuminant A is 2856 K, D65 about 6504 K.
TEST(SpecCct, PublishedIlluminants) {
  struct Case {
    const tables::ColourTable& table;
    float lowest, highest;
  };
  const Case cases[] = {{tables::cie_illuminant_A_5nm, 2855.0f, 2856.0f},
                        {tables::cie_illuminant_D65_5nm, 6500.0f, 6504.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.name);
    SpectrumRecord light;
    SpectrumFromTable(light, c.table, 0);
    const float planck = SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeStandard);
    EXPECT_GE(planck, c.lowest);
    EXPECT_LE(planck, c.highest);
    EXPECT_EQ(SpecCct(CctKindRefined, kObserverCie1931, &light, XyzModeStandard), planck);
    EXPECT_EQ(SpecCct(CctKindDaylight, kObserverCie1931, &light, XyzModeStandard), planck);
    EXPECT_EQ(SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeCri), planck);
    EXPECT_EQ(SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeCqs), planck);
    EXPECT_EQ(SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeUnscaled), planck);
  }
}

TEST(SpecCct, FailuresGiveMinusOne) {
  SpectrumRecord light = test::Flat(380, 780, 1, 1.0f);
  SpectrumRecord dark = test::Flat(380, 780, 1, 0.0f);
  SpectrumRecord beyondTheTable =
      test::Spectrum(380, 780, 1, [](float nm) { return nm > 600.0f ? 1.0f : 0.0f; });
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t observer;
    SpectrumRecord* spectrum;
  };
  const Case cases[] = {
      {"temperature kind 24", 24, kObserverCie1931, &light},
      {"temperature kind 28", 28, kObserverCie1931, &light},
      {"unknown observer", CctKindPlanck, 7, &light},
      {"no spectrum", CctKindPlanck, kObserverCie1931, nullptr},
      {"no light", CctKindPlanck, kObserverCie1931, &dark},
      {"red light below 1667 K", CctKindPlanck, kObserverCie1931, &beyondTheTable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpecCct(c.kind, c.observer, c.spectrum, XyzModeStandard), -1.0f) << c.name;
}

TEST(SpecCct, UnknownKindConvertsNothing) {
  SpectrumRecord light = test::Flat(380, 780, 1, 1.0f);
  light.span = 0;
  SpecCct(28, kObserverCie1931, &light, XyzModeStandard);
  EXPECT_EQ(light.span, 0.0f);
  SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeStandard);
  EXPECT_EQ(light.span, 400.0f);
}

// TLCI's temperature: the refined kind of a published illuminant is Robertson's, within a few
// kelvin of the published CCT (A: 2856 K, D65: 6504 K, CIE 15:2004) as his interpolation between
// isotemperature lines and the truncation to whole kelvin give it.
TEST(SpecCct, RefinedKindGivesThePublishedTemperature) {
  struct Case {
    const tables::ColourTable& table;
    float published;
  };
  const Case cases[] = {{tables::cie_illuminant_A_5nm, 2856.0f}, {tables::cie_illuminant_D65_5nm, 6504.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.name);
    SpectrumRecord light;
    SpectrumFromTable(light, c.table, 0);
    const float refined = SpecCct(CctKindRefined, kObserverCie1931, &light, XyzModeStandard);
    EXPECT_NEAR(refined, c.published, 4.0f);
    EXPECT_EQ(refined, SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeStandard));
  }
}

TEST(CriAdaptationCoefficients, Cases) {
  // CIE 13.3: c = (4 - u - 10 v) / v, d = (1.708 v - 1.481 u + 0.404) / v; for D65 (u, v) =
  // (0.1978, 0.3122) that is c = 2.1787, d = 2.0637.
  const float d65[3] = {100.0f, 0.1978f, 0.3122f};
  float out[3] = {};
  CriAdaptationCoefficients(out, d65);
  EXPECT_EQ(out[0], 100.0f);
  EXPECT_NEAR(out[1], 2.1787f, 1e-4f);
  EXPECT_NEAR(out[2], 2.0637f, 1e-4f);

  const float noV[3] = {50.0f, 0.2f, 0.0f};
  float kept[3] = {9.0f, 9.0f, 9.0f};
  CriAdaptationCoefficients(kept, noV);
  EXPECT_EQ(kept[0], 9.0f);
  EXPECT_EQ(kept[1], 0.0f);
  EXPECT_EQ(kept[2], 0.0f);
}

TEST(Cross2D, TwiceTheSignedArea) {
  EXPECT_EQ(Cross2D(1, 0, 0, 1), 1.0f);
  EXPECT_EQ(Cross2D(0, 1, 1, 0), -1.0f);
  EXPECT_EQ(Cross2D(2, 3, 4, 6), 0.0f);
  // Unit square as a closed polygon: the cross terms sum to twice its area.
  const float square[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  float sum = 0;
  for (int i = 0; i < 4; ++i) sum += Cross2D(square[i][0], square[i][1], square[i + 1][0], square[i + 1][1]);
  EXPECT_EQ(sum, 2.0f);
}

}  // namespace
}  // namespace orva
