#include "instrument/colour/photometry.h"

#include <gtest/gtest.h>

#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "photometry_results.h"

namespace orva {
namespace {

using test::Flat;
using test::Monochromatic;
using test::Published1Nm;
using test::ResultWith;
using test::Spectrum;

TEST(LuminousIntegral, MaximumEfficaciesAtThePeaks) {
  // 683 lm/W at 555 nm, where ȳ = 1 (CIE 1931); 1700 lm/W at 507 nm, where V'(λ) = 1 (CIE 1951).
  const struct {
    std::int32_t kind;
    float nm;
    float lux;
  } cases[] = {
      {kLuminousPhotopic, 555, 0.683f}, {kLuminousScotopic, 507, 1.7f}, {2, 555, 0.0f},  // no such kind
  };
  for (const auto& c : cases) {
    auto record = ResultWith(Monochromatic(c.nm));
    EXPECT_NEAR(LuminousIntegral(*record, c.kind), c.lux, 1e-6f) << c.kind;
  }
}

TEST(LuminousIntegral, FlatLightEqualsItsIlluminance) {
  // 0.683 × the sum of ȳ from 380 to 780 nm at 1 nm.
  auto record = ResultWith(Flat(380, 780, 1, 1.0f));
  EXPECT_NEAR(LuminousIntegral(*record, kLuminousPhotopic), 72.983f, 2e-3f);
  EXPECT_NEAR(LuminousIntegral(*record, kLuminousPhotopic), record->illuminance, 1e-3f);
}

TEST(ColourResultLuminousIntegrals, ScotopicToPhotopicRatioOfCieIlluminants) {
  // Published S/P ratios: D65 2.46 (2.47 in some tables), illuminant A 1.41.
  const struct {
    const char* name;
    const tables::ColourTable& table;
    float ratio;
  } cases[] = {{"D65", tables::cie_illuminant_D65_5nm, 2.46f}, {"A", tables::cie_illuminant_A_5nm, 1.41f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = ResultWith(Published1Nm(c.table));
    ColourResultLuminousIntegrals(*record);
    EXPECT_NEAR(record->spRatio, c.ratio, 0.01f);
    EXPECT_FLOAT_EQ(record->spRatio, record->scotopic / record->photopic);
    EXPECT_NEAR(record->photopic, record->illuminance, 1e-3f * record->illuminance);
  }
}

TEST(ColourResultLuminousIntegrals, NoLightGivesNoRatio) {
  // No illuminance; and a light outside the photopic range that the meter's matrix still
  // turned into some Y: the ratio is 0, never a division by zero.
  auto dark = ResultWith(Flat(380, 780, 1, 0.0f));
  dark->spRatio = 3.0f;
  ColourResultLuminousIntegrals(*dark);
  EXPECT_EQ(dark->spRatio, 0.0f);

  auto unseen = ResultWith(Flat(380, 780, 1, 0.0f));
  unseen->illuminance = 5.0f;
  ColourResultLuminousIntegrals(*unseen);
  EXPECT_EQ(unseen->photopic, 0.0f);
  EXPECT_EQ(unseen->spRatio, 0.0f);
}

TEST(Irradiance, TrapezoidRuleOverTheWholeSpectrum) {
  const struct {
    const char* name;
    SpectrumRecord light;
    float wattsPerSquareMetre;
  } cases[] = {
      {"flat", Flat(380, 780, 1, 1.0f), 0.4f},
      // Exact for a straight line: the integral of λ mW/(m²·nm) from 380 to 780 nm.
      {"linear", Spectrum(380, 780, 1, [](float nm) { return nm; }),
       (780.0f * 780 - 380.0f * 380) / 2 * 1e-3f},
      {"wider than the visible", Flat(300, 1000, 1, 2.0f), 1.4f},
      {"one point", Flat(555, 555, 1, 7.0f), 0.0f},
  };
  for (const auto& c : cases) {
    auto record = ResultWith(c.light);
    Irradiance(*record);
    EXPECT_NEAR(record->irradiance, c.wattsPerSquareMetre, 1e-5f * c.wattsPerSquareMetre) << c.name;
  }
  auto empty = ColourResultCreate();
  empty->irradiance = 1.0f;
  Irradiance(*empty);
  EXPECT_EQ(empty->irradiance, 0.0f);
}

TEST(FootCandles, TenPointSevenSixLuxEach) {
  auto record = ColourResultCreate();
  for (const auto& [lux, fc] : {std::pair{10.76f, 1.0f}, {1076.0f, 100.0f}, {0.0f, 0.0f}}) {
    record->illuminance = lux;
    FootCandles(*record);
    EXPECT_NEAR(record->footCandles, fc, 1e-5f * fc) << lux;
  }
}

}  // namespace
}  // namespace orva
