// The peak of a normalised spectrum and the points nearest half of it on either side.
#include "instrument/colour/spectrum_peak_width.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orva {
namespace {

// Samples f on an even grid, by default 401 points 1 nm apart. Nothing is divided by the peak
// here, so f itself must reach 1 for the result to be normalised. A single point gets step 0,
// which avoids dividing by zero.
SpectrumRecord Normalised(const std::function<float(float)>& f, int count = 401, float start = 380.0f,
                          float end = 780.0f) {
  SpectrumRecord s;
  s.count = count;
  s.start = start;
  s.end = end;
  s.scale = 1.0f;
  const float step = count > 1 ? (end - start) / static_cast<float>(count - 1) : 0.0f;
  for (int i = 0; i < count; ++i) s.values[i] = f(start + step * static_cast<float>(i));
  return s;
}

// Falls from 1 at the peak to 0 at halfBase on either side, so half height lies at halfBase / 2:
// 545 and 555 nm for a peak at 550 and a halfBase of 10.
float Triangle(float nm, float peak, float halfBase) {
  return std::fmax(0.0f, 1.0f - std::fabs(nm - peak) / halfBase);
}

TEST(SpecPeakFwhm, TrianglePeakAt550) {
  PeakInfo info;
  SpecPeakFwhm(Normalised([](float nm) { return Triangle(nm, 550.0f, 10.0f); }), info);
  EXPECT_EQ(info.peakIndex, 170);
  EXPECT_EQ(info.peakWavelength, 550.0f);
  EXPECT_EQ(info.leftIndex, 165);
  EXPECT_EQ(info.leftWavelength, 545.0f);
  EXPECT_EQ(info.rightIndex, 175);
  EXPECT_EQ(info.rightWavelength, 555.0f);
  EXPECT_EQ(info.rightWavelength - info.leftWavelength, 10.0f);
}

TEST(SpecPeakFwhm, WavelengthsFollowTheGridStep) {
  // 81 points at 5 nm; half of the peak lies at 540 and 560 nm.
  PeakInfo info;
  SpecPeakFwhm(Normalised([](float nm) { return Triangle(nm, 550.0f, 20.0f); }, 81), info);
  EXPECT_EQ(info.peakWavelength, 550.0f);
  EXPECT_EQ(info.leftWavelength, 540.0f);
  EXPECT_EQ(info.rightWavelength, 560.0f);
}

TEST(SpecPeakFwhm, PeakAtEitherEnd) {
  PeakInfo first;
  // No point lies left of the peak, so the left index stays at 0, the peak itself. On the right,
  // half height is at 385 nm, index 5.
  SpecPeakFwhm(Normalised([](float nm) { return Triangle(nm, 380.0f, 10.0f); }), first);
  EXPECT_EQ(first.peakIndex, 0);
  EXPECT_EQ(first.leftIndex, 0);
  EXPECT_EQ(first.leftWavelength, 380.0f);
  EXPECT_EQ(first.rightIndex, 5);

  PeakInfo last;
  SpecPeakFwhm(Normalised([](float nm) { return Triangle(nm, 780.0f, 10.0f); }), last);
  EXPECT_EQ(last.peakIndex, 400);
  EXPECT_EQ(last.leftIndex, 395);
  // With no point right of the peak the result is peak + 1, one past the last value, and its
  // wavelength is extrapolated to 380 + 401 = 781 nm. A caller must not read a value at this index
  // unchecked.
  EXPECT_EQ(last.rightIndex, 401);
  EXPECT_EQ(last.rightWavelength, 781.0f);
}

TEST(SpecPeakFwhm, FirstOfEqualLargestAndOfEqualDistancesFromHalf) {
  // Peaks of 1 at 500 and 600 nm; 0.4 and 0.6 lie equally near half, the first one counts.
  PeakInfo info;
  // The remaining points left of the peak are 0 and lie 0.5 from half, so only the two at 0.1
  // compete.
  SpecPeakFwhm(Normalised([](float nm) {
                 if (nm == 500.0f || nm == 600.0f) return 1.0f;
                 if (nm == 450.0f) return 0.4f;
                 if (nm == 460.0f) return 0.6f;
                 return 0.0f;
               }),
               info);
  EXPECT_EQ(info.peakWavelength, 500.0f);
  EXPECT_EQ(info.leftWavelength, 450.0f);
}

TEST(SpecPeakFwhm, DegenerateShapes) {
  PeakInfo belowMinusOne;
  SpecPeakFwhm(Normalised([](float) { return -2.0f; }), belowMinusOne);
  EXPECT_EQ(belowMinusOne.peakIndex, 0);
  EXPECT_EQ(belowMinusOne.leftIndex, 0);
  // -2 lies 2.5 from half, which counts.
  EXPECT_EQ(belowMinusOne.rightIndex, 1);

  PeakInfo farOff;
  // The 500s are all equally far from half, so the first on each side counts: index 0, and 221
  // just after the peak at 600 - 380 = 220.
  SpecPeakFwhm(Normalised([](float nm) { return nm == 600.0f ? 1000.0f : 500.0f; }), farOff);
  EXPECT_EQ(farOff.peakIndex, 220);
  EXPECT_EQ(farOff.leftIndex, 0);
  EXPECT_EQ(farOff.rightIndex, 221);

  PeakInfo notANumber;
  // Comparisons with NaN are false, so such points are never chosen and both sides keep their
  // starting indices, 0 and peak + 1.
  SpecPeakFwhm(Normalised([](float nm) { return nm == 500.0f ? 1.0f : std::nanf(""); }), notANumber);
  EXPECT_EQ(notANumber.peakIndex, 120);
  EXPECT_EQ(notANumber.leftIndex, 0);
  EXPECT_EQ(notANumber.rightIndex, 121);

  PeakInfo single;
  // The right index is still peak + 1, but with a step of 0 its wavelength is that of the only
  // point.
  SpecPeakFwhm(Normalised([](float) { return 1.0f; }, 1, 555.0f, 555.0f), single);
  EXPECT_EQ(single.peakWavelength, 555.0f);
  EXPECT_EQ(single.rightIndex, 1);
  EXPECT_EQ(single.rightWavelength, 555.0f);

  PeakInfo empty;
  SpectrumRecord none;
  none.count = 0;
  SpecPeakFwhm(none, empty);
  EXPECT_EQ(empty.peakIndex, 0);
  EXPECT_EQ(empty.rightIndex, 1);

  PeakInfo damaged;
  SpectrumRecord tooMany = Normalised([](float nm) { return Triangle(nm, 550.0f, 10.0f); });
  // Only the count is damaged, far beyond the points filled in, and the peak must still be found
  // at 550 nm.
  tooMany.count = 5000;
  SpecPeakFwhm(tooMany, damaged);
  EXPECT_EQ(damaged.peakIndex, 170);
}

}  // namespace
}  // namespace orva
