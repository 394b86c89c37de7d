// The reference side of a temperature is made once and then shared: an evaluation that finds it
// held gives the record that an evaluation making it gives, on whichever thread and whatever the
// other threads evaluate meanwhile, and the cache holds no more temperatures than it may.
#include "instrument/colour/reference_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "instrument/colour/cct.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/reference_tables.h"
#include "orva_tables/cie_led_illuminants_5nm.h"
#include "tests/fixtures/record_under_evaluation.h"

namespace orva {
namespace {

using test::OnOneNanometreGrid;
using test::TableLight;

struct Light {
  std::string name;
  SpectrumRecord spectrum;  // physical, 1 nm
};

SpectrumRecord Generated(std::int32_t (*generator)(SpectrumRecord&, float), float kelvin) {
  SpectrumRecord spectrum;
  EXPECT_EQ(generator(spectrum, kelvin), 0);
  return OnOneNanometreGrid(spectrum);
}

// A light at every kind of reference: Planckian, the TLCI and TM-30 mixtures, daylight, a
// temperature whose daylight is refused, and a phosphor LED.
std::vector<Light> Lights() {
  std::vector<Light> lights;
  for (float kelvin : {2200.0f, 3700.0f, 4700.0f, 5300.0f})
    lights.push_back({"Planckian " + std::to_string(kelvin), Generated(SpecPlanck, kelvin)});
  for (float kelvin : {6500.0f, 30000.0f})
    lights.push_back({"daylight " + std::to_string(kelvin), Generated(SpecDaylight, kelvin)});
  lights.push_back({"Planckian 60000", Generated(SpecPlanck, 60000.0f)});
  lights.push_back({"LED-B3", TableLight(tables::cie_led_illuminants_5nm, "LED-B3")});
  return lights;
}

// The temperature the evaluation keys the cache by.
float KelvinOf(const SpectrumRecord& light) {
  SpectrumRecord read = light;
  return SpecCct(CctKindPlanck, kObserverCie1931, &read, XyzModeCri);
}

std::unique_ptr<ColourResult> Evaluated(const SpectrumRecord& light) {
  auto record = test::RecordUnderEvaluation(light);
  record->mainSpectrum->carriedGain = 0.0f;
  ColourResultEvaluate(*record);
  return record;
}

template <class Field>
bool SameBytes(const Field& a, const Field& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every quantity evaluation writes, bit for bit.
void ExpectSameRecords(const ColourResult& a, const ColourResult& b, const std::string& name) {
  EXPECT_TRUE(SameBytes(a.xyz, b.xyz) && SameBytes(a.xyz10, b.xyz10) && SameBytes(a.cct, b.cct)) << name;
  EXPECT_EQ(a.ra, b.ra) << name;
  EXPECT_TRUE(SameBytes(a.ri, b.ri)) << name;
  EXPECT_EQ(a.cqs, b.cqs) << name;
  EXPECT_TRUE(SameBytes(a.cqsSamples, b.cqsSamples)) << name;
  EXPECT_EQ(a.tlci, b.tlci) << name;
  EXPECT_TRUE(SameBytes(a.tlciSamples, b.tlciSamples)) << name;
  EXPECT_TRUE(SameBytes(a.sampleXyz, b.sampleXyz) && SameBytes(a.sampleYuvPrime, b.sampleYuvPrime)) << name;
  EXPECT_TRUE(SameBytes(a.tm30, b.tm30)) << name;
  EXPECT_EQ(a.gai, b.gai) << name;
  EXPECT_TRUE(SameBytes(a.duv, b.duv) && SameBytes(a.deltaX, b.deltaX) && SameBytes(a.deltaUPrime, b.deltaUPrime))
      << name;
  EXPECT_TRUE(SameBytes(a.dominantWavelength, b.dominantWavelength) && SameBytes(a.purity, b.purity)) << name;
  EXPECT_TRUE(SameBytes(*a.mainSpectrum, *b.mainSpectrum)) << name;
}

// Makes the shared cache let go of every temperature a case may have evaluated before.
void EmptySharedCache() {
  for (int k = 0; k < 64; ++k) SharedReferenceCache().Get(static_cast<float>(20000 + k));
}

TEST(ReferenceCache, AnEvaluationThatFindsTheReferenceHeldGivesTheRecordOfOneThatMakesIt) {
  ColourTablesInit();
  EmptySharedCache();
  for (const Light& light : Lights()) {
    const float kelvin = KelvinOf(light.spectrum);
    ASSERT_GE(kelvin, 0.0f) << light.name;
    ASSERT_FALSE(SharedReferenceCache().Holds(kelvin)) << light.name;
    const auto made = Evaluated(light.spectrum);
    ASSERT_TRUE(SharedReferenceCache().Holds(kelvin)) << light.name;
    const auto found = Evaluated(light.spectrum);
    ExpectSameRecords(*made, *found, light.name);
  }
}

TEST(ReferenceCache, HoldsNoMoreThanItsCapacityAndLetsGoOfTheLeastRecentlyAsked) {
  ColourTablesInit();
  ReferenceCache cache(3);
  const auto first = cache.Get(2000.0f);
  const auto second = cache.Get(3000.0f);
  cache.Get(4000.0f);
  EXPECT_EQ(cache.Get(2000.0f), first);  // a hit is the very side made before
  cache.Get(5000.0f);
  EXPECT_EQ(cache.Size(), 3);
  EXPECT_TRUE(cache.Holds(2000.0f));
  EXPECT_FALSE(cache.Holds(3000.0f));
  EXPECT_TRUE(cache.Holds(4000.0f) && cache.Holds(5000.0f));
  // A side let go of stays whole for whoever still reads it.
  EXPECT_EQ(second->kelvin, 3000.0f);
  EXPECT_EQ(second->reference.count, 531);
  EXPECT_TRUE(second->rendering.usable && second->consistency.usable && second->tm30.usable);
}

TEST(ReferenceCache, ASideMadeAgainAfterBeingLetGoIsTheSame) {
  ColourTablesInit();
  ReferenceCache cache(1);
  const auto before = cache.Get(3700.0f);
  cache.Get(6500.0f);
  ASSERT_FALSE(cache.Holds(3700.0f));
  const auto again = cache.Get(3700.0f);
  EXPECT_NE(again, before);
  EXPECT_TRUE(SameBytes(again->reference, before->reference));
  EXPECT_EQ(again->rendering.usable, before->rendering.usable);
  EXPECT_TRUE(SameBytes(again->rendering.white, before->rendering.white) &&
              SameBytes(again->rendering.sampleUvw, before->rendering.sampleUvw) &&
              SameBytes(again->rendering.qualityLab, before->rendering.qualityLab) &&
              SameBytes(again->rendering.qualityChroma, before->rendering.qualityChroma));
  EXPECT_EQ(again->consistency.usable, before->consistency.usable);
  EXPECT_TRUE(SameBytes(again->consistency.patchLab, before->consistency.patchLab));
  EXPECT_EQ(again->tm30.usable, before->tm30.usable);
  EXPECT_EQ(again->tm30.converted, before->tm30.converted);
  EXPECT_TRUE(SameBytes(again->tm30.samples, before->tm30.samples));
}

// Eight measurement threads evaluate lights of more temperatures than the cache holds, so that
// sides are made, shared and let go of while other threads read them.
TEST(ReferenceCache, ThreadsEvaluatingAtOnceGetTheRecordsOfOneThread) {
  ColourTablesInit();
  std::vector<Light> lights = Lights();
  for (int k = 0; k < 70; ++k) {
    const float kelvin = 2500.0f + 97.0f * static_cast<float>(k);
    lights.push_back({"Planckian " + std::to_string(kelvin), Generated(SpecPlanck, kelvin)});
  }
  std::vector<std::unique_ptr<ColourResult>> expected;
  for (const Light& light : lights) expected.push_back(Evaluated(light.spectrum));

  constexpr int kThreads = 8;
  std::vector<std::vector<std::unique_ptr<ColourResult>>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread in its own order, so that they ask for different temperatures at once.
      for (std::size_t i = 0; i < lights.size(); ++i) {
        const std::size_t light = (i * 7 + static_cast<std::size_t>(t) * 11) % lights.size();
        got[t].push_back(Evaluated(lights[light].spectrum));
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    for (std::size_t i = 0; i < lights.size(); ++i) {
      const std::size_t light = (i * 7 + static_cast<std::size_t>(t) * 11) % lights.size();
      ExpectSameRecords(*expected[light], *got[t][i], lights[light].name + " on thread " + std::to_string(t));
    }
}

}  // namespace
}  // namespace orva
