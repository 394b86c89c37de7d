/*
 * Checks the conversion of spectra to X, Y, Z by comparing calculators with known sums, published
 * chromaticities and each other. A calculator is built from an illuminant kind, an optional
 * illuminant, an observer and a mode, then given a spectrum, which it may write to. An emissive
 * light keeps its absolute level, while a given illuminant divides the result by that light's own
 * Y, except in camera mode. The tests also fix the edge results: zeros for negative sums and dark
 * illuminants, no calculator for unknown arguments. SpecToXyz is tested as the one-call route with
 * a status code.
 */
#include "instrument/colour/tristimulus.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "instrument/colour/reference_tables.h"
#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "test_lights.h"

namespace orva {
namespace {

using test::Flat;

struct Xyz {
  // Starts at -1, a value no conversion here should report since negative sums become 0, so a
  // calculator that was never made cannot pass for a dark result.
  float v[3] = {-1.0f, -1.0f, -1.0f};
};

// Takes the spectrum by value because the calculator fills in its span and step; the caller's
// record stays as it was and can be used for several conversions.
Xyz Convert(std::int32_t illuminantKind, const SpectrumRecord* illuminant, std::int32_t observer,
            std::uint32_t mode, SpectrumRecord spectrum) {
  Xyz out;
  const auto calc = TristimulusCalcCreate(illuminantKind, illuminant, observer, mode);
  // ASSERT_NE needs a function returning void, so the failure is recorded here and the next line
  // guards the call itself.
  EXPECT_NE(calc, nullptr);
  if (calc) calc->Convert(out.v, spectrum);
  return out;
}

// A table made with a light knows that light's own X, Y, Z: exactly what the emissive
// calculator of the observer and mode converts the light to.
TEST(TristimulusCalc, IlluminantXyzIsTheEmissiveConversionOfTheIlluminant) {
  const struct {
    std::int32_t observer;
    std::uint32_t mode;
  } calculators[] = {{kObserverCie1931, XyzModeStandard},
                     {kObserverCie1931, XyzModeCri},
                     {kObserverCie1931, XyzModeCqs},
                     {kObserverCie1964, XyzModeUnscaled},
                     {kObserverCamera, XyzModeCamera}};
  // 471 samples reaching beyond 380-780 nm at both ends, with a scale other than 1, so that the
  // range and the scale must be handled alike on both routes.
  SpectrumRecord scaled = test::Spectrum(360, 830, 1, [](float nm) { return 2.0f + std::sin(nm / 23.0f); });
  scaled.scale = 2.5f;
  SpectrumRecord unfilled = test::Spectrum(380, 780, 5, [](float nm) { return nm / 400.0f; });
  // Zero marks both fields as not filled in; the two routes must still agree on the 5 nm spacing.
  unfilled.span = unfilled.step = 0.0f;
  const struct {
    const char* name;
    SpectrumRecord light;
  } lights[] = {
      {"flat", Flat(380, 780, 1, 1.0f)},
      {"scale 2.5, 360-830 nm", scaled},
      {"span and step not filled, 5 nm", unfilled},
      {"partly negative", test::Spectrum(400, 700, 1, [](float nm) { return std::cos(nm / 30.0f); })},
      {"dark", Flat(380, 780, 1, 0.0f)},
  };
  for (const auto& c : calculators) {
    for (const auto& l : lights) {
      SCOPED_TRACE(testing::Message() << l.name << ", observer " << c.observer << ", mode " << c.mode);
      TristimulusCalc made;
      ASSERT_TRUE(TristimulusCalcMake(made, kIlluminantGiven, &l.light, c.observer, c.mode));
      float own[3];
      made.IlluminantXyz(own);
      // Convert writes to its spectrum, and the table entry is const, so each round converts a
      // fresh copy.
      SpectrumRecord light = l.light;
      float converted[3];
      TristimulusCalcEmissive(c.observer, c.mode)->Convert(converted, light);
      // Comparing bit patterns is stricter than comparing floats, which would let 0 and -0 pass as
      // equal.
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(own[ch]), std::bit_cast<std::uint32_t>(converted[ch])) << ch;
    }
  }
}

// 0.683 × the sum of ȳ from 380 to 780 nm at 1 nm: 72.983 lx for 1 mW/(m²·nm).
TEST(TristimulusCalc, FlatLightIsTheEqualEnergyPoint) {
  // 72.983 / 0.683 puts the sum of ȳ at about 106.86. X and Z get a wider tolerance because the
  // sums of x̄ and z̄ match that of ȳ only closely.
  const Xyz xyz =
      Convert(kIlluminantEmissive, nullptr, kObserverCie1931, XyzModeStandard, Flat(380, 780, 1, 1.0f));
  EXPECT_NEAR(xyz.v[1], 72.983f, 2e-3f);
  EXPECT_NEAR(xyz.v[0], 72.98f, 0.02f);
  EXPECT_NEAR(xyz.v[2], 72.98f, 0.02f);
  EXPECT_NEAR(xyz.v[0] / (xyz.v[0] + xyz.v[1] + xyz.v[2]), 1.0f / 3.0f, 1e-4f);
}

// With the same flat light as sample and illuminant, Y is one sum divided by itself and so 1
// almost exactly. X and Z are divided by the Y sum too, not by their own, so they reach 1 only as
// closely as the observer's three sums agree.
TEST(TristimulusCalc, GivenIlluminantNormalisesToUnitY) {
  const SpectrumRecord flat = Flat(380, 780, 1, 1.0f);
  for (std::int32_t observer : {kObserverCie1931, kObserverCie1964}) {
    SCOPED_TRACE(observer);
    const Xyz xyz = Convert(kIlluminantGiven, &flat, observer, XyzModeStandard, flat);
    EXPECT_NEAR(xyz.v[1], 1.0f, 1e-6f);
    EXPECT_NEAR(xyz.v[0], 1.0f, 1e-3f);
    EXPECT_NEAR(xyz.v[2], 1.0f, 1e-3f);
  }
}

TEST(TristimulusCalc, ModesOfTheStandardRuleAgreeAndUnscaledDropsTheFactor) {
  const SpectrumRecord light = test::Spectrum(380, 780, 1, [](float nm) { return nm / 500.0f; });
  const Xyz standard = Convert(kIlluminantEmissive, nullptr, kObserverCie1931, XyzModeStandard, light);
  // These modes must give identical floats, whereas the unscaled check below multiplies by 0.683
  // afterwards and so has to allow for rounding.
  for (std::uint32_t mode : {XyzModeCri, XyzModeCqs}) {
    const Xyz same = Convert(kIlluminantEmissive, nullptr, kObserverCie1931, mode, light);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(same.v[c], standard.v[c]);
  }
  const Xyz unscaled = Convert(kIlluminantEmissive, nullptr, kObserverCie1931, XyzModeUnscaled, light);
  for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(unscaled.v[c] * 0.683f, standard.v[c]);
}

// EBU Tech 3355: the camera sums run from 380 to 760 nm with factor 0.2, light or not.
TEST(TristimulusCalc, CameraModeSumsTo760WithFactorPointTwo) {
  const SpectrumRecord flat = Flat(380, 780, 1, 1.0f);
  SpectrumRecord brightAbove760 = flat;
  // Index i stands for 380 + i nm, so 381 is the first sample past 760 nm and 400 is 780 nm. Any
  // of these samples entering a sum would raise it far beyond the tolerance.
  for (int i = 761 - 380; i < 401; ++i) brightAbove760.values[i] = 1000.0f;
  const ColourTables& tables = ColourTablesGet();

  const Xyz emissive = Convert(kIlluminantEmissive, nullptr, kObserverCamera, XyzModeCamera, brightAbove760);
  const Xyz given = Convert(kIlluminantGiven, &flat, kObserverCamera, XyzModeCamera, brightAbove760);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    double sum = 0;
    for (int i = 0; i < tables.cameraChannels[c].count; ++i) sum += tables.cameraChannels[c].values[i];
    // An empty or zero channel table would make the comparison below hold trivially as 0 against
    // 0.
    ASSERT_GT(sum, 1.0);
    EXPECT_NEAR(emissive.v[c], 0.2 * sum, 1e-5 * sum);
    // Equal results show that camera mode does not normalise by the given light.
    EXPECT_EQ(given.v[c], emissive.v[c]);
  }
}

TEST(TristimulusCalc, NegativeSumsAreReportedAsZero) {
  SpectrumRecord inverted = Flat(380, 780, 1, 1.0f);
  // Negating the scale turns all three sums negative while the sample values stay ordinary.
  inverted.scale = -1.0f;
  const Xyz xyz = Convert(kIlluminantEmissive, nullptr, kObserverCie1931, XyzModeStandard, inverted);
  for (float v : xyz.v) EXPECT_EQ(v, 0.0f);
}

TEST(TristimulusCalc, IlluminantWithNothingUnderYGivesZero) {
  // The illuminant's Y is the divisor, here 0; the result has to be 0 and not the infinity or NaN
  // of a plain division.
  const SpectrumRecord dark = Flat(380, 780, 1, 0.0f);
  const Xyz xyz =
      Convert(kIlluminantGiven, &dark, kObserverCie1931, XyzModeStandard, Flat(380, 780, 1, 1.0f));
  for (float v : xyz.v) EXPECT_EQ(v, 0.0f);
}

TEST(TristimulusCalc, ConvertFillsSpanAndStepOfTheSpectrum) {
  // 81 samples from 380 to 780 nm, hence a span of 400 and a step of 5. The calculator is called
  // directly because the Convert helper would fill in only its own copy.
  SpectrumRecord spectrum = Flat(380, 780, 5, 1.0f);
  spectrum.span = 0;
  spectrum.step = 0;
  const auto calc = TristimulusCalcCreate(kIlluminantEmissive, nullptr, kObserverCie1931, XyzModeStandard);
  ASSERT_NE(calc, nullptr);
  float xyz[3];
  calc->Convert(xyz, spectrum);
  EXPECT_EQ(spectrum.span, 400.0f);
  EXPECT_EQ(spectrum.step, 5.0f);
}

TEST(TristimulusCalc, UnknownKindsAndModesGiveNoCalculator) {
  const SpectrumRecord flat = Flat(380, 780, 1, 1.0f);
  struct Case {
    const char* name;
    std::int32_t illuminantKind;
    const SpectrumRecord* illuminant;
    std::int32_t observer;
    std::uint32_t mode;
  };
  // Each row spoils one argument and keeps the others valid, so a null result can be put down to
  // that argument. Kinds 0 and 3 therefore come with a usable illuminant.
  const Case cases[] = {
      {"illuminant kind 0", 0, &flat, kObserverCie1931, XyzModeStandard},
      {"illuminant kind 3", 3, &flat, kObserverCie1931, XyzModeStandard},
      {"kind 2 without illuminant", kIlluminantGiven, nullptr, kObserverCie1931, XyzModeStandard},
      {"observer 5", kIlluminantEmissive, nullptr, 5, XyzModeStandard},
      {"observer 2", kIlluminantEmissive, nullptr, 2, XyzModeStandard},
      {"mode 0", kIlluminantEmissive, nullptr, kObserverCie1931, 0},
      {"mode 0x58595A21", kIlluminantEmissive, nullptr, kObserverCie1931, 0x58595A21},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TristimulusCalcCreate(c.illuminantKind, c.illuminant, c.observer, c.mode), nullptr) << c.name;

  // The sevens show whether a refused call writes to its output: status 1 must leave the first
  // value alone. SpecToXyz takes the observer before the illuminant kind, the reverse of
  // TristimulusCalcCreate.
  float xyz[3] = {7, 7, 7};
  SpectrumRecord spectrum = flat;
  EXPECT_EQ(SpecToXyz(xyz, 5, kIlluminantEmissive, spectrum), 1);
  EXPECT_EQ(xyz[0], 7.0f);
}

TEST(TristimulusCalc, FreeReleasesTheCalculator) {
  auto calc = TristimulusCalcCreate(kIlluminantEmissive, nullptr, kObserverCie1964, XyzModeUnscaled);
  ASSERT_NE(calc, nullptr);
  // Reading calc after the move is intended: the handle must be empty, leaving nothing to release
  // a second time at the end of the scope.
  TristimulusCalcFree(std::move(calc));
  EXPECT_EQ(calc, nullptr);
}

// CIE 15:2004 Table T.3: illuminant A x = 0.44757, y = 0.40745; D65 x = 0.31271, y = 0.32902.
TEST(SpecToXyz, PublishedChromaticitiesOfIlluminantsAAndD65) {
  struct Case {
    const tables::ColourTable& table;
    double x, y;
  };
  const Case cases[] = {{tables::cie_illuminant_A_5nm, 0.4476, 0.4074},
                        {tables::cie_illuminant_D65_5nm, 0.3127, 0.3290}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.name);
    SpectrumRecord light;
    SpectrumFromTable(light, c.table, 0);
    float xyz[3];
    ASSERT_EQ(SpecToXyz(xyz, kObserverCie1931, kIlluminantEmissive, light), 0);
    // Chromaticities are ratios, so the level of the table and the 0.683 factor cancel out.
    const double sum = double(xyz[0]) + xyz[1] + xyz[2];
    EXPECT_NEAR(xyz[0] / sum, c.x, 1e-4);
    EXPECT_NEAR(xyz[1] / sum, c.y, 1e-4);
  }
}

// Σ S·S·ȳ / Σ S·ȳ: a flat spectrum of 3 as its own illuminant gives 3, 3, 3.
TEST(SpecToXyz, GivenKindUsesTheSpectrumAsItsOwnIlluminant) {
  SpectrumRecord light = Flat(380, 780, 1, 3.0f);
  float xyz[3];
  // No illuminant is passed: for this kind the one spectrum serves as both sample and light. The
  // 3e-3 below is the 1e-3 relative tolerance of the unit Y test, scaled by 3.
  ASSERT_EQ(SpecToXyz(xyz, kObserverCie1931, kIlluminantGiven, light), 0);
  EXPECT_FLOAT_EQ(xyz[1], 3.0f);
  EXPECT_NEAR(xyz[0], 3.0f, 3e-3f);
  EXPECT_NEAR(xyz[2], 3.0f, 3e-3f);
}

}  // namespace
}  // namespace orva
