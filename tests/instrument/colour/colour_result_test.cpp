/*
 * Checks how a measurement record is created, reset, copied and freed, and the arithmetic on its
 * spectrum. The spectrum sits in a separate buffer, so reset and copy are checked by buffer
 * address as well as by value. Its brightness is split between points and scale: normalising
 * divides the points by their peak and stores the peak in scale, and applying a gain multiplies
 * both scale and gain back into the points. The record-level functions also keep the peak fields
 * up to date.
 */
#include "instrument/colour/colour_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orva {
namespace {

// The loop covers the whole buffer, not just the points below count, so leftovers behind a cleared
// count are found. A NaN also gives false, because it compares unequal to 0.
bool AllZero(const SpectrumRecord& s) {
  if (s.count != 0 || s.start != 0 || s.end != 0 || s.scale != 0 || s.span != 0 || s.step != 0) return false;
  for (float v : s.values)
    if (v != 0) return false;
  return true;
}

// Puts something non-zero into a spread of fields, the spectrum buffer included.
void FillSome(ColourResult& r, float seed) {
  r.lightSourceMode = 1;
  r.xyz[1] = seed;
  r.ri[14] = seed + 1;
  r.sampleYuvPrime[14][2] = seed + 2;
  r.tm30.rf = seed + 3;
  r.tm30.localHueShift[15] = seed + 4;
  r.cct = 3000;
  r.mpRatio = seed + 5;
  r.correctionMatrix[8] = seed + 6;
  r.integrationTime = 100;
  r.rawCounts[kRawCountCapacity - 1] = 60000;
  SpectrumRecord& s = *r.mainSpectrum;
  s.count = 401;
  s.start = 380;
  s.end = 780;
  s.scale = seed;
  // Point 400 is the last of 401, at 780 nm. It lies in the separate buffer, so clearing or
  // copying only the record's own members would miss it.
  s.values[400] = seed;
}

TEST(ColourResult, NewRecordHasUnitGainsIdentityMatrixAndZeroQuantities) {
  auto r = ColourResultCreate();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->xGain, 1.0f);
  EXPECT_EQ(r->yGain, 1.0f);
  EXPECT_EQ(r->zGain, 1.0f);
  EXPECT_EQ(r->spectrumGain, 1.0f);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r->correctionMatrix[i], identity[i]) << i;
  EXPECT_EQ(r->cct, 0u);
  EXPECT_EQ(r->xyz[1], 0.0f);
  EXPECT_EQ(r->ra, 0.0f);
  EXPECT_EQ(r->tm30.rf, 0.0f);
  EXPECT_EQ(r->illuminance, 0.0f);
  EXPECT_EQ(r->integrationTime, 0);
  EXPECT_EQ(r->rawCounts[kRawCountCapacity - 1], 0);
  ASSERT_NE(r->mainSpectrum.get(), nullptr);
  EXPECT_TRUE(AllZero(*r->mainSpectrum));
}

// A reset record is not a new one: gains and matrix go to 0 instead of 1 and identity, so code
// that needs neutral corrections has to set them again. Clearing the spectrum in place keeps
// earlier pointers to it usable.
TEST(ColourResult, ResetZeroesEveryFieldButKeepsItsBuffers) {
  auto r = ColourResultCreate();
  FillSome(*r, 2.0f);
  const SpectrumRecord* before = r->mainSpectrum.get();

  ColourResultReset(*r);

  EXPECT_EQ(r->xGain, 0.0f);
  EXPECT_EQ(r->spectrumGain, 0.0f);
  for (double m : r->correctionMatrix) EXPECT_EQ(m, 0.0);
  EXPECT_EQ(r->lightSourceMode, 0);
  EXPECT_EQ(r->ri[14], 0.0f);
  EXPECT_EQ(r->tm30.localHueShift[15], 0.0f);
  EXPECT_EQ(r->cct, 0u);
  EXPECT_EQ(r->rawCounts[kRawCountCapacity - 1], 0);
  EXPECT_EQ(r->mainSpectrum.get(), before) << "the buffer was replaced";
  EXPECT_TRUE(AllZero(*r->mainSpectrum));
}

// With seed 3 the hue shift arrives as 3 + 4 = 7 and the last matrix element as 3 + 6 = 9. Taking
// over the source's pointer instead of its contents would tie both records to one buffer.
TEST(ColourResult, CopyIsDeepAndKeepsTheDestinationsBuffers) {
  auto source = ColourResultCreate();
  auto destination = ColourResultCreate();
  FillSome(*source, 3.0f);
  const SpectrumRecord* own = destination->mainSpectrum.get();

  ColourResultCopy(*destination, *source);

  EXPECT_EQ(destination->xyz[1], 3.0f);
  EXPECT_EQ(destination->tm30.localHueShift[15], 7.0f);
  EXPECT_EQ(destination->correctionMatrix[8], 9.0);
  EXPECT_EQ(destination->rawCounts[kRawCountCapacity - 1], 60000);
  EXPECT_EQ(destination->mainSpectrum.get(), own);
  EXPECT_EQ(destination->mainSpectrum->count, 401);
  EXPECT_EQ(destination->mainSpectrum->values[400], 3.0f);
  source->mainSpectrum->values[400] = -1.0f;
  source->xyz[1] = -1.0f;
  EXPECT_EQ(destination->mainSpectrum->values[400], 3.0f);
  EXPECT_EQ(destination->xyz[1], 3.0f);
}

// The queues copy a meter's result and the meter's record goes when it is pulled out.
TEST(ColourResult, ACopyOutlivesItsFreedSource) {
  auto source = ColourResultCreate();
  FillSome(*source, 4.0f);
  auto copy = ColourResultCreate();
  ColourResultCopy(*copy, *source);
  // The source is handed over here and must not be read again. If the copy pointed at its
  // spectrum, the checks below would read freed memory.
  ColourResultFree(std::move(source));
  EXPECT_EQ(copy->mainSpectrum->count, 401);
  EXPECT_EQ(copy->mainSpectrum->values[400], 4.0f);
}

// A gain of 0.5 leaves the stored point at 5, not 2.5, because applying the corrections is a
// separate step.
TEST(ColourResult, SettersStoreWithoutApplying) {
  auto r = ColourResultCreate();
  r->mainSpectrum->values[0] = 5.0f;
  ColourResultSetXyzGains(*r, 2.0f, 3.0f, 4.0f);
  ColourResultSetSpectrumGain(*r, 0.5f);
  const double matrix[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ColourResultSetXyzMatrix(*r, matrix);
  EXPECT_EQ(r->xGain, 2.0f);
  EXPECT_EQ(r->yGain, 3.0f);
  EXPECT_EQ(r->zGain, 4.0f);
  EXPECT_EQ(r->spectrumGain, 0.5f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r->correctionMatrix[i], matrix[i]);
  EXPECT_EQ(r->mainSpectrum->values[0], 5.0f);
}

// The old scale of 7 is overwritten in each case. A peak of 2.5 turns 0.5 into 0.2, and value
// times scale still gives the original. With no positive point, or a peak below 1e-9, the points
// stay and scale becomes 1, which avoids dividing by zero or a tiny number.
TEST(SpectrumNormalisePeak, Cases) {
  struct Case {
    const char* name;
    float values[4];
    float expectedValues[4];
    float expectedScale;
  };
  const Case cases[] = {
      {"all zero", {0, 0, 0, 0}, {0, 0, 0, 0}, 1.0f},
      {"peak 2.5", {0.5f, 2.5f, 1.25f, 0}, {0.2f, 1, 0.5f, 0}, 2.5f},
      {"no positive value", {-1, -2, 0, -3}, {-1, -2, 0, -3}, 1.0f},
      {"peak below 1e-9", {5e-10f, 0, 0, 0}, {5e-10f, 0, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpectrumRecord s;
    s.count = 4;
    s.scale = 7.0f;
    for (int i = 0; i < 4; ++i) s.values[i] = c.values[i];
    SpectrumNormalisePeak(s);
    EXPECT_EQ(s.scale, c.expectedScale);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.values[i], c.expectedValues[i]) << i;
  }
}

// With 5 points and the peak at index 2, the input 0, 0.25, 8, 0, 0.25 becomes 0, 0.03125, 1, 0,
// 0.03125. Dividing by 8 is exact in binary, so plain equality is enough.
TEST(SpectrumNormalisePeak, FindsThePeakAnywhereAndTouchesNothingPastTheCount) {
  for (int count = 1; count <= 11; ++count) {
    for (int at = 0; at < count; ++at) {
      SCOPED_TRACE(testing::Message() << count << " points, peak at " << at);
      SpectrumRecord s;
      s.count = count;
      for (int i = 0; i < count; ++i) s.values[i] = 0.25f * static_cast<float>(i % 3);
      s.values[at] = 8.0f;
      s.values[count] = 100.0f;  // past the count: neither the peak nor divided
      SpectrumNormalisePeak(s);
      EXPECT_EQ(s.scale, 8.0f);
      EXPECT_EQ(s.values[at], 1.0f);
      for (int i = 0; i < count; ++i) {
        if (i == at) continue;
        EXPECT_EQ(s.values[i], 0.25f * static_cast<float>(i % 3) / 8.0f) << i;
      }
      EXPECT_EQ(s.values[count], 100.0f);
    }
  }
}

// A search that started from values[0] would stay stuck on NaN, since ordering comparisons with
// NaN are false. The peak is 4, so 0.5 becomes 0.125.
TEST(SpectrumNormalisePeak, NotANumberIsNeverThePeak) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SpectrumRecord s;
  s.count = 7;
  const float values[7] = {nan, 1.0f, 2.0f, nan, 4.0f, nan, 0.5f};
  std::copy(values, values + 7, s.values);
  SpectrumNormalisePeak(s);
  EXPECT_EQ(s.scale, 4.0f);
  EXPECT_EQ(s.values[4], 1.0f);
  EXPECT_EQ(s.values[6], 0.125f);
  EXPECT_TRUE(std::isnan(s.values[5]));
}

// A negative count means no points and gives scale 1. A count above the capacity is cut to it, so
// the 4 in the last slot is still found.
TEST(SpectrumNormalisePeak, DamagedCountStaysInsideTheBuffer) {
  for (int count : {-5, kSpectrumCapacity + 500}) {
    SpectrumRecord s;
    s.count = count;
    s.values[kSpectrumCapacity - 1] = 4.0f;
    SpectrumNormalisePeak(s);
    EXPECT_EQ(s.scale, count < 0 ? 1.0f : 4.0f);
  }
}

// The factor is 2 × 3 = 6, so 0.5 becomes 3. Scale then has to be 1, because the points already
// contain it and a later use would count it twice.
TEST(SpectrumApplyGain, MultipliesByGainTimesScale) {
  SpectrumRecord s;
  s.count = 3;
  s.scale = 3.0f;
  s.values[0] = 1.0f;
  s.values[1] = 0.5f;
  s.values[2] = 0.0f;
  s.values[3] = 1.0f;  // beyond count: untouched
  EXPECT_EQ(SpectrumApplyGain(s, 2.0f), 3);
  EXPECT_EQ(s.scale, 1.0f);
  EXPECT_EQ(s.values[0], 6.0f);
  EXPECT_EQ(s.values[1], 3.0f);
  EXPECT_EQ(s.values[2], 0.0f);
  EXPECT_EQ(s.values[3], 1.0f);
}

TEST(SpectrumApplyGain, EveryPointUpToTheCount) {
  for (int count = 1; count <= 11; ++count) {
    SCOPED_TRACE(count);
    SpectrumRecord s;
    s.count = count;
    s.scale = 0.5f;
    for (int i = 0; i <= count; ++i) s.values[i] = static_cast<float>(i + 1);
    SpectrumApplyGain(s, 4.0f);
    for (int i = 0; i < count; ++i) EXPECT_EQ(s.values[i], 2.0f * static_cast<float>(i + 1)) << i;
    EXPECT_EQ(s.values[count], static_cast<float>(count + 1));
  }
}

// On this 1 nm grid the wavelength is 380 + 170 = 550, and the equal point at 630 nm does not
// replace it. The step field is still 0 here, so the caller need not fill it first. Without light
// the start wavelength is reported.
TEST(ColourResultNormalisePeak, PeakWavelengthIsTheFirstLargestPoint) {
  struct Case {
    const char* name;
    int peaks[2];  // indices set to 8 (-1: none)
    float expectedWavelength;
    float expectedPeak;
  };
  const Case cases[] = {
      {"two equal largest values", {170, 250}, 550.0f, 8.0f},
      {"single peak", {20, -1}, 400.0f, 8.0f},
      {"no light", {-1, -1}, 380.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ColourResultCreate();
    SpectrumRecord& s = *r->mainSpectrum;
    s.count = 401;
    s.start = 380;
    s.end = 780;
    for (int i = 0; i < 401; ++i) s.values[i] = 0.0f;
    for (int p : c.peaks)
      if (p >= 0) s.values[p] = 8.0f;
    ColourResultNormalisePeak(*r);
    EXPECT_EQ(r->peakWavelength, c.expectedWavelength);
    EXPECT_EQ(r->peakValue, c.expectedPeak);
    EXPECT_EQ(s.scale, c.expectedPeak);
  }
}

// For n = 2 the points 6 and 3 become 3 and 1.5; normalising then stores 3 as the peak and leaves
// 1 and 0.5. The final points are the same for each n in the table, so only the peak and the time
// show the division.
TEST(ColourResultDivide, DividesSpectrumAndTimeThenNormalises) {
  struct Case {
    std::int32_t n;
    std::int32_t time;
    std::int32_t expectedTime;
    float expectedPeakValue;
  };
  const Case cases[] = {
      {2, 7, 3, 3.0f},    // 6 / 2
      {3, -7, -2, 2.0f},  // truncation toward zero
      {1, 7, 7, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto r = ColourResultCreate();
    SpectrumRecord& s = *r->mainSpectrum;
    s.count = 401;
    s.start = 380;
    s.end = 780;
    s.values[100] = 6.0f;
    s.values[200] = 3.0f;
    r->integrationTime = c.time;
    ColourResultDivide(*r, c.n);
    EXPECT_EQ(r->integrationTime, c.expectedTime);
    EXPECT_FLOAT_EQ(r->peakValue, c.expectedPeakValue);
    EXPECT_EQ(r->peakWavelength, 480.0f);
    EXPECT_FLOAT_EQ(s.values[100], 1.0f);
    EXPECT_FLOAT_EQ(s.values[200], 0.5f);
  }
}

// The refusal comes before any work: scale and peak stay 0, where normalising would have set both
// to 6.
TEST(ColourResultDivide, CountBelowOneChangesNothing) {
  for (std::int32_t n : {0, -3}) {
    auto r = ColourResultCreate();
    r->mainSpectrum->count = 401;
    r->mainSpectrum->values[10] = 6.0f;
    r->integrationTime = 7;
    ColourResultDivide(*r, n);
    EXPECT_EQ(r->integrationTime, 7);
    EXPECT_EQ(r->mainSpectrum->values[10], 6.0f);
    EXPECT_EQ(r->mainSpectrum->scale, 0.0f);
    EXPECT_EQ(r->peakValue, 0.0f);
  }
}

}  // namespace
}  // namespace orva
