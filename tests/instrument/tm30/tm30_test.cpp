// TM-30-15 fidelity and gamut indices of whole lights.
#include "instrument/colour/tm30.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/tristimulus.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"
#include "orva_tables/cie_led_illuminants_5nm.h"
#include "tests/fixtures/record_under_evaluation.h"

namespace orva {
namespace {

using test::MonochromaticLine;
using test::OnOneNanometreGrid;
using test::RecordUnderEvaluation;
using test::SharedLight;
using test::TableLight;

// 10 ln(e^10 + 1): the fidelity of a light that renders every sample as its reference does.
constexpr double kPerfectFidelity = 100.000454;

SpectrumRecord Planckian(float kelvin) {
  SpectrumRecord generated;
  SpecPlanck(generated, kelvin);
  return OnOneNanometreGrid(generated);
}

SpectrumRecord Daylight(float kelvin) {
  SpectrumRecord generated;
  SpecDaylight(generated, kelvin);
  return OnOneNanometreGrid(generated);
}

// Violet lines at 400 and 401 nm with a red line at 640 nm: a purple with a correlated colour
// temperature (about 4850 K) that the standard camera's green channel does not see at all.
SpectrumRecord PurpleWithATemperature() {
  SpectrumRecord light = MonochromaticLine(400);
  light.values[401 - 380] = 10.0f;
  light.values[640 - 380] = 1.0f;
  return light;
}

void ExpectAllFinite(const Tm30Block& b) {
  auto finite = [](const float* values, int n) {
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(values[i])) return false;
    return true;
  };
  EXPECT_TRUE(std::isfinite(b.cct));
  EXPECT_TRUE(finite(&b.referenceSamples[0][0], kTm30Samples * 4));
  EXPECT_TRUE(finite(&b.testSamples[0][0], kTm30Samples * 4));
  EXPECT_TRUE(finite(b.deltaE, kTm30Samples));
  EXPECT_TRUE(finite(b.unscaledSampleFidelity, kTm30Samples));
  EXPECT_TRUE(finite(b.sampleFidelity, kTm30Samples));
  EXPECT_TRUE(finite(&b.referenceBins[0][0], (kTm30HueBins + 1) * 5));
  EXPECT_TRUE(finite(&b.testBins[0][0], (kTm30HueBins + 1) * 5));
  const float overall[] = {b.rg, b.rf, b.unscaledRf, b.referenceArea, b.testArea};
  EXPECT_TRUE(finite(overall, 5));
  EXPECT_TRUE(finite(b.localFidelity, kTm30HueBins));
  EXPECT_TRUE(finite(b.unscaledLocalFidelity, kTm30HueBins));
  EXPECT_TRUE(finite(&b.binDirection[0][0], kTm30HueBins * 2));
  EXPECT_TRUE(finite(&b.normalisedTestPoint[0][0], kTm30HueBins * 2));
  EXPECT_TRUE(finite(b.localChromaShift, kTm30HueBins));
  EXPECT_TRUE(finite(b.localHueShift, kTm30HueBins));
}

// Planckian lights whose Robertson temperature is their own: the reference is the light itself.
TEST(Tm30Evaluate, LightEqualToItsReferenceRendersEverySampleExactly) {
  for (float kelvin : {2700.0f, 2856.0f}) {
    SCOPED_TRACE(kelvin);
    auto record = RecordUnderEvaluation(Planckian(kelvin));
    ASSERT_TRUE(Tm30Evaluate(*record, *SharedLight(*record)));
    const Tm30Block& block = record->tm30;
    ASSERT_EQ(block.cct, kelvin);
    for (int i = 0; i < kTm30Samples; ++i) {
      EXPECT_EQ(block.deltaE[i], 0.0f);
      EXPECT_NEAR(block.sampleFidelity[i], kPerfectFidelity, 1e-4);
    }
    EXPECT_NEAR(block.rf, kPerfectFidelity, 1e-4);
    EXPECT_NEAR(block.unscaledRf, 100.0, 1e-5);
    EXPECT_NEAR(block.rg, 100.0, 1e-4);
    for (int k = 0; k < kTm30HueBins; ++k) {
      EXPECT_GT(block.referenceBins[k][4], 0.0f);
      EXPECT_NEAR(block.localFidelity[k], kPerfectFidelity, 1e-4);
      EXPECT_NEAR(block.localChromaShift[k], 0.0, 1e-6);
      EXPECT_EQ(block.localHueShift[k], 0.0f);
    }
  }
}

// The generator's 6500 K daylight has a Robertson temperature of 6498 K, so its reference is
// daylight of 6498 K: a difference far below anything visible.
TEST(Tm30Evaluate, DaylightOf6500KScoresAsItsOwnReference) {
  auto record = RecordUnderEvaluation(Daylight(6500.0f));
  ASSERT_TRUE(Tm30Evaluate(*record, *SharedLight(*record)));
  EXPECT_NEAR(record->tm30.rf, kPerfectFidelity, 0.02);
  EXPECT_NEAR(record->tm30.rg, 100.0, 0.01);
}

// Both lights are brought to the same luminance: the level of the light is divided out, and the
// record's own spectrum stays as it was.
TEST(Tm30Evaluate, TheLevelOfTheLightIsDividedOutAndTheMainSpectrumIsUntouched) {
  const SpectrumRecord light = TableLight(tables::cie_illuminants_F1_F12_5nm, "F2");
  SpectrumRecord brighter = light;
  for (int i = 0; i < brighter.count; ++i) brighter.values[i] *= 20.0f;
  auto record = RecordUnderEvaluation(light);
  auto brighterRecord = RecordUnderEvaluation(brighter);
  ASSERT_TRUE(Tm30Evaluate(*record, *SharedLight(*record)));
  ASSERT_TRUE(Tm30Evaluate(*brighterRecord, *SharedLight(*brighterRecord)));
  EXPECT_NEAR(brighterRecord->tm30.rf, record->tm30.rf, 1e-4);
  EXPECT_NEAR(brighterRecord->tm30.rg, record->tm30.rg, 1e-4);
  for (int i = 0; i < kTm30Samples; ++i)
    for (int v = 0; v < 3; ++v) ASSERT_NEAR(brighterRecord->tm30.testSamples[i][v], record->tm30.testSamples[i][v], 1e-3);
  EXPECT_EQ(record->mainSpectrum->scale, 1.0f);
  for (int i = 0; i < light.count; ++i) ASSERT_EQ(record->mainSpectrum->values[i], light.values[i]);
}

TEST(Tm30Reference, PlanckianUpTo4500KMixtureBetweenDaylightFrom5500K) {
  struct Case {
    float kelvin;
    std::int32_t (*generator)(SpectrumRecord&, float);
  };
  const Case cases[] = {
      {3000.0f, SpecPlanck},
      {4500.0f, SpecPlanck},
      {4500.5f, SpecDaylightPlanckMix},
      {5000.0f, SpecDaylightPlanckMix},
      {5499.0f, SpecDaylightPlanckMix},
      {5500.0f, SpecDaylight},
      {6500.0f, SpecDaylight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kelvin);
    SpectrumRecord reference;
    SpectrumRecord expected;
    ASSERT_EQ(Tm30Reference(reference, c.kelvin), 0);
    ASSERT_EQ(c.generator(expected, c.kelvin), 0);
    ASSERT_EQ(reference.count, 107);
    for (int i = 0; i < reference.count; ++i) ASSERT_EQ(reference.values[i], expected.values[i]) << i;
  }
}

TEST(Tm30Reference, RefusedTemperaturesLeaveTheRecordUntouched) {
  for (float kelvin : {0.5f, 40000.0f, std::nanf("")}) {
    SCOPED_TRACE(kelvin);
    SpectrumRecord reference;
    reference.values[0] = 7.0f;
    EXPECT_EQ(Tm30Reference(reference, kelvin), 1);
    EXPECT_EQ(reference.count, 0);
    EXPECT_EQ(reference.values[0], 7.0f);
  }
}

// Between 4500 and 5500 K the reference is the mixture: a light that is the mixture of its own
// temperature renders as its reference does.
TEST(Tm30Evaluate, BetweenThePlanckianAndTheDaylightReferenceTheMixtureIsTheReference) {
  for (float kelvin : {4800.0f, 5200.0f}) {
    SCOPED_TRACE(kelvin);
    SpectrumRecord mixture;
    ASSERT_EQ(Tm30Reference(mixture, kelvin), 0);
    auto record = RecordUnderEvaluation(OnOneNanometreGrid(mixture));
    ASSERT_TRUE(Tm30Evaluate(*record, *SharedLight(*record)));
    EXPECT_GT(record->tm30.cct, 4500.0f);
    EXPECT_LT(record->tm30.cct, 5500.0f);
    EXPECT_NEAR(record->tm30.rf, kPerfectFidelity, 0.05);
  }
}

// Published figures for CIE F2 (CIE 15:2004 FL2) come from the official IES TM-30-18
// calculator, as recorded in the test suite of colour-science (colour/quality/tests/
// test_tm3018.py): CCT 4225 K, Rf 70, Rg 86, hue shifts per bin -0.02, 0.14, 0.24, 0.20,
// 0.09, -0.07, -0.12, -0.08, 0.01, 0.17, 0.19, 0.11, -0.08, -0.15, -0.26, -0.17 rad and chroma
// shifts -25, -18, -9, 5, 11, 4, -8, -15, -17, -15, -4, 5, 11, 7, -6, -16 %. No published
// TM-30-15 figures were found. TM-30-18 differs from TM-30-15 in its fidelity scale (6.73 for
// 7.54), its reference blend (4000 to 5000 K instead of 4500 to 5500 K) and the extrapolation
// of some samples outside 400 to 700 nm. Gamut, hue and chroma shifts do not depend on the
// scale; the fidelity does: Rf 70 is a mean difference of 30 / 6.73 = 4.46, which TM-30-15's
// 7.54 turns into 66.4.
TEST(Tm30Evaluate, CieF2AgreesWithThePublishedCalculator) {
  auto record = RecordUnderEvaluation(TableLight(tables::cie_illuminants_F1_F12_5nm, "F2"));
  ASSERT_TRUE(Tm30Evaluate(*record, *SharedLight(*record)));
  const Tm30Block& block = record->tm30;
  EXPECT_NEAR(block.cct, 4225.0f, 2.0f);
  EXPECT_NEAR(block.rf, 100.0 - 7.54 * 30.0 / 6.73, 2.0);
  EXPECT_NEAR(block.rg, 86.0f, 2.0f);
  const double hueShift[kTm30HueBins] = {-0.02, 0.14, 0.24, 0.20, 0.09,  -0.07, -0.12, -0.08,
                                         0.01,  0.17, 0.19, 0.11, -0.08, -0.15, -0.26, -0.17};
  const double chromaShift[kTm30HueBins] = {-25, -18, -9, 5, 11, 4, -8, -15, -17, -15, -4, 5, 11, 7, -6, -16};
  for (int k = 0; k < kTm30HueBins; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_NEAR(block.localHueShift[k], hueShift[k], 0.04);
    EXPECT_NEAR(block.localChromaShift[k], chromaShift[k] / 100.0, 0.03);
  }
}

// No published TM-30-15 figure for CIE F11 was found. The narrow-band triphosphor lamp renders
// more faithfully than the broadband F2 (CIE 13.3 gives Ra 83 against 64) and washes out the
// reds far less (F2's first bins lose a fifth of their chroma, above).
TEST(Tm30Evaluate, CieF11RendersMoreFaithfullyAndMoreSaturatedThanF2) {
  auto f2 = RecordUnderEvaluation(TableLight(tables::cie_illuminants_F1_F12_5nm, "F2"));
  auto f11 = RecordUnderEvaluation(TableLight(tables::cie_illuminants_F1_F12_5nm, "F11"));
  ASSERT_TRUE(Tm30Evaluate(*f2, *SharedLight(*f2)));
  ASSERT_TRUE(Tm30Evaluate(*f11, *SharedLight(*f11)));
  EXPECT_GT(f11->tm30.rf, f2->tm30.rf + 5.0f);
  EXPECT_GT(f11->tm30.rg, f2->tm30.rg + 5.0f);
  EXPECT_GT(f11->tm30.localChromaShift[0], f2->tm30.localChromaShift[0]);
  EXPECT_LT(f11->tm30.rf, 100.0f);
}

TEST(Tm30Evaluate, NarrowBandAndLineLightsLeaveNoNanOrInfinity) {
  std::vector<std::pair<std::string, SpectrumRecord>> lights;
  for (const auto* table : {&tables::cie_led_illuminants_5nm, &tables::cie_illuminants_F1_F12_5nm})
    for (int c = 0; c < table->columns; ++c)
      lights.emplace_back(table->columnNames[c], TableLight(*table, table->columnNames[c]));
  for (int nm = 380; nm <= 780; nm += 10)
    lights.emplace_back(std::to_string(nm) + " nm", MonochromaticLine(nm));
  lights.emplace_back("purple", PurpleWithATemperature());
  for (const auto& [name, light] : lights) {
    SCOPED_TRACE(name);
    auto record = RecordUnderEvaluation(light);
    const bool ended = Tm30Evaluate(*record, *SharedLight(*record));
    ExpectAllFinite(record->tm30);
    if (ended) {
      EXPECT_GE(record->tm30.rf, 0.0f);
      EXPECT_LE(record->tm30.rf, kPerfectFidelity);
    }
  }
}

TEST(Tm30Evaluate, EarlyStopKeepsTheIndicesAndBinsOfTheRecord) {
  struct Case {
    const char* name;
    SpectrumRecord light;
    bool temperatureFound;
  };
  const Case cases[] = {
      {"450 nm line, no temperature", MonochromaticLine(450), false},
      {"100000 K, no daylight that hot", Planckian(100000.0f), true},
      {"purple, a white the colour appearance model refuses", PurpleWithATemperature(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = RecordUnderEvaluation(c.light);
    record->tm30.rf = 55.0f;
    record->tm30.rg = 77.0f;
    record->tm30.referenceBins[3][4] = 6.0f;
    record->tm30.localHueShift[3] = 0.5f;
    EXPECT_FALSE(Tm30Evaluate(*record, *SharedLight(*record)));
    EXPECT_EQ(record->tm30.cct >= 0.0f, c.temperatureFound);
    EXPECT_EQ(record->tm30.rf, 55.0f);
    EXPECT_EQ(record->tm30.rg, 77.0f);
    EXPECT_EQ(record->tm30.referenceBins[3][4], 6.0f);
    EXPECT_EQ(record->tm30.localHueShift[3], 0.5f);
  }
}

}  // namespace
}  // namespace orva
