// Television lighting consistency index of whole lights.
#include "instrument/colour/television_consistency_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "instrument/colour/reference_illuminants.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"
#include "orva_tables/cie_led_illuminants_5nm.h"
#include "tests/fixtures/record_under_evaluation.h"
#include "tests/fixtures/shared_spectrum.h"

namespace orva {
namespace {

using test::MonochromaticLine;
using test::OnOneNanometreGrid;
using test::RecordUnderEvaluation;
using test::SharedLight;
using test::TableLight;

using Generator = std::int32_t (*)(SpectrumRecord&, float);

SpectrumRecord Generated(Generator generator, float kelvin) {
  SpectrumRecord spectrum;
  EXPECT_EQ(generator(spectrum, kelvin), 0);
  return OnOneNanometreGrid(spectrum);
}

float Tlci(const SpectrumRecord& light) {
  auto record = RecordUnderEvaluation(light);
  record->tlci = -1.0f;
  TelevisionConsistencyIndex(*record, *SharedLight(*record));
  return record->tlci;
}

// A light's own temperature picks its reference: the reference is the light itself, or for the
// mixture, whose temperature is not exactly 4200 K, a mixture of nearly the same proportions.
TEST(TelevisionConsistencyIndex, LightEqualToItsReferenceScores100) {
  struct Case {
    const char* name;
    SpectrumRecord light;
    float tolerance;
  };
  const Case cases[] = {
      {"daylight 6500 K", Generated(SpecDaylight, 6500.0f), 0.01f},
      {"Planckian 2856 K", Generated(SpecPlanck, 2856.0f), 0.01f},
      {"mixture at 4200 K", Generated(TelevisionConsistencyReference, 4200.0f), 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Tlci(c.light), 100.0f, c.tolerance);
  }
}

TEST(TelevisionConsistencyReference, PlanckianBelow3400KDaylightAbove5000KMixtureBetween) {
  struct Case {
    float kelvin;
    Generator generator;
  };
  const Case pure[] = {
      {2856.0f, SpecPlanck}, {3399.0f, SpecPlanck}, {5001.0f, SpecDaylight}, {6500.0f, SpecDaylight}};
  for (const Case& c : pure) {
    SCOPED_TRACE(c.kelvin);
    SpectrumRecord reference;
    SpectrumRecord expected;
    ASSERT_EQ(TelevisionConsistencyReference(reference, c.kelvin), 0);
    ASSERT_EQ(c.generator(expected, c.kelvin), 0);
    for (int i = 0; i < expected.count; ++i) ASSERT_EQ(reference.values[i], expected.values[i]) << i;
  }

  // The ends of the mixture are the 5000 K daylight and the 3400 K Planckian lights
  // themselves; half way it is their mean.
  SpectrumRecord daylight;
  SpectrumRecord planck;
  ASSERT_EQ(SpecDaylight(daylight, 5000.0f), 0);
  ASSERT_EQ(SpecPlanck(planck, 3400.0f), 0);
  SpectrumRecord at5000;
  SpectrumRecord at3400;
  SpectrumRecord at4200;
  ASSERT_EQ(TelevisionConsistencyReference(at5000, 5000.0f), 0);
  ASSERT_EQ(TelevisionConsistencyReference(at3400, 3400.0f), 0);
  ASSERT_EQ(TelevisionConsistencyReference(at4200, 4200.0f), 0);
  for (const SpectrumRecord* r : {&at5000, &at3400, &at4200}) {
    EXPECT_EQ(r->count, 107);
    EXPECT_EQ(r->start, 300.0f);
    EXPECT_EQ(r->end, 830.0f);
    EXPECT_EQ(r->scale, 1.0f);
  }
  for (int i = 0; i < 107; ++i) {
    SCOPED_TRACE(300 + 5 * i);
    ASSERT_EQ(at5000.values[i], daylight.values[i]);
    ASSERT_EQ(at3400.values[i], planck.values[i]);
    ASSERT_FLOAT_EQ(at4200.values[i], (daylight.values[i] + planck.values[i]) / 2.0f);
  }
}

TEST(TelevisionConsistencyReference, RefusedTemperaturesLeaveTheRecordUntouched) {
  for (float kelvin : {0.5f, 40000.0f, std::nanf("")}) {
    SCOPED_TRACE(kelvin);
    SpectrumRecord reference;
    reference.values[0] = 7.0f;
    EXPECT_EQ(TelevisionConsistencyReference(reference, kelvin), 1);
    EXPECT_EQ(reference.count, 0);
    EXPECT_EQ(reference.values[0], 7.0f);
  }
}

// EBU Tech 3355 scores of the CIE fluorescent lamps, from the shared test spectra: the cool white
// F2 at 29.5 and the broadband daylight F7 at 93.1 over the 18 coloured patches. With the six
// greys in the mean they would score 33.3 and 94.1.
TEST(TelevisionConsistencyIndex, FluorescentLampsScoreAsPublished) {
  EXPECT_NEAR(Tlci(test::SharedSpectrum("F2")), 29.5f, 0.3f);
  EXPECT_NEAR(Tlci(test::SharedSpectrum("F7")), 93.1f, 0.3f);
}

// Violet lines at 400 and 401 nm with a red line at 640 nm have a temperature (about 4850 K),
// but the camera's green channel sees nothing of them: no white balance, no score.
TEST(TelevisionConsistencyIndex, ScoreIsZeroWhenItCannotBeComputed) {
  SpectrumRecord purple = MonochromaticLine(400);
  purple.values[401 - 380] = 10.0f;
  purple.values[640 - 380] = 1.0f;
  struct Case {
    const char* name;
    SpectrumRecord light;
  };
  const Case cases[] = {
      {"450 nm line, no temperature", MonochromaticLine(450)},
      {"100000 K, no daylight that hot", Generated(SpecPlanck, 100000.0f)},
      {"purple, blind green channel", purple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = RecordUnderEvaluation(c.light);
    record->tlci = 42.0f;
    std::fill(std::begin(record->tlciSamples), std::end(record->tlciSamples), 42.0f);
    EXPECT_FALSE(TelevisionConsistencyIndex(*record, *SharedLight(*record)));
    EXPECT_EQ(record->tlci, 0.0f);
    for (const float sample : record->tlciSamples) EXPECT_EQ(sample, 0.0f);
  }
}

// Each patch is scored as the index scores the patches together: every patch of a light equal to
// its reference scores 100, greys included, and the index, a fourth-power mean of the 18 coloured
// patches' differences, lies between the scores of their worst and best patch.
TEST(TelevisionConsistencyIndex, KeepsTheScoreOfEachOfThe24Patches) {
  {
    auto record = RecordUnderEvaluation(Generated(SpecDaylight, 6500.0f));
    ASSERT_TRUE(TelevisionConsistencyIndex(*record, *SharedLight(*record)));
    for (const float sample : record->tlciSamples) EXPECT_NEAR(sample, 100.0f, 0.01f);
  }
  for (const char* lamp : {"F2", "F7"}) {
    SCOPED_TRACE(lamp);
    auto record = RecordUnderEvaluation(test::SharedSpectrum(lamp));
    ASSERT_TRUE(TelevisionConsistencyIndex(*record, *SharedLight(*record)));
    for (const float sample : record->tlciSamples) {
      EXPECT_GE(sample, 0.0f);
      EXPECT_LE(sample, 100.0f);
    }
    const auto [worst, best] = std::minmax_element(record->tlciSamples, record->tlciSamples + 18);
    EXPECT_GE(record->tlci, *worst);
    EXPECT_LE(record->tlci, *best);
    EXPECT_LT(*worst, *best);
  }
}

TEST(TelevisionConsistencyIndex, NarrowBandAndLineLightsScoreWithinZeroTo100) {
  std::vector<std::pair<std::string, SpectrumRecord>> lights;
  for (const auto* table : {&tables::cie_led_illuminants_5nm, &tables::cie_illuminants_F1_F12_5nm})
    for (int c = 0; c < table->columns; ++c)
      lights.emplace_back(table->columnNames[c], TableLight(*table, table->columnNames[c]));
  for (int nm = 380; nm <= 780; nm += 10)
    lights.emplace_back(std::to_string(nm) + " nm", MonochromaticLine(nm));
  for (const auto& [name, light] : lights) {
    SCOPED_TRACE(name);
    const float tlci = Tlci(light);
    EXPECT_TRUE(std::isfinite(tlci));
    EXPECT_GE(tlci, 0.0f);
    EXPECT_LE(tlci, 100.0f);
  }
}

// The index takes its own normalised copy: the light the other metrics share after it, and the
// record's spectrum, stay as they were.
TEST(TelevisionConsistencyIndex, LeavesTheSharedLightAndTheRecordsSpectrumAlone) {
  const SpectrumRecord light = TableLight(tables::cie_illuminants_F1_F12_5nm, "F11");
  auto record = RecordUnderEvaluation(light);
  const auto shared = SharedLight(*record);
  const SpectrumRecord sharedBefore = shared->light;
  ASSERT_TRUE(TelevisionConsistencyIndex(*record, *shared));
  for (const SpectrumRecord* other : {record->mainSpectrum.get(), &shared->light}) {
    EXPECT_EQ(other->scale, 1.0f);
    for (int i = 0; i < light.count; ++i) ASSERT_EQ(other->values[i], light.values[i]);
  }
  EXPECT_EQ(std::memcmp(&shared->light, &sharedBefore, sizeof sharedBefore), 0);
}

}  // namespace
}  // namespace orva
