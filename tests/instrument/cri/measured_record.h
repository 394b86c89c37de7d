#pragma once
// Records in the state evaluation hands to the rendering metrics: the light on a 1 nm grid in
// physical form (scale 1), with X, Y, Z, the chromaticities and the CCT filled as the
// chromaticity step fills them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "instrument/colour/cct.h"
#include "instrument/colour/colour_result.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/table_spectrum.h"
#include "instrument/colour/tristimulus.h"
#include "tests/fixtures/record_under_evaluation.h"

namespace orva::test {

inline std::unique_ptr<ColourResult> MeasuredRecord(SpectrumRecord light) {
  auto record = ColourResultCreate();
  SpectrumResampleStep(*record->mainSpectrum, light, 1.0f);
  record->lightSourceMode = kIlluminantEmissive;
  SpecToXyz(record->xyz, kObserverCie1931, kIlluminantEmissive, *record->mainSpectrum);
  XyzToYxy(record->yxy, record->xyz);
  XyzToYuv(record->yuv, record->xyz);
  XyzToYuvPrime(record->yuvPrime, record->xyz);
  CctFromXyz(record->cct, record->xyz[0], record->xyz[1], record->xyz[2]);
  return record;
}

// The light a generator makes at a colour temperature, measured.
using LightGenerator = std::int32_t (*)(SpectrumRecord&, float);
inline std::unique_ptr<ColourResult> GeneratedRecord(LightGenerator generator, float kelvin) {
  SpectrumRecord light;
  EXPECT_EQ(generator(light, kelvin), 0);
  return MeasuredRecord(light);
}

// A light from 380 to 780 nm at 1 nm, scale 1, with the value f(wavelength).
inline SpectrumRecord Light(const std::function<float(float)>& f) {
  SpectrumRecord light;
  light.count = 401;
  light.start = 380.0f;
  light.end = 780.0f;
  light.scale = 1.0f;
  for (int i = 0; i < light.count; ++i) light.values[i] = f(380.0f + static_cast<float>(i));
  SpectrumFillSpanStep(light);
  return light;
}

inline SpectrumRecord FlatSpectrum(float value) {
  return Light([value](float) { return value; });
}

// A Gaussian line of unit height.
inline SpectrumRecord GaussianLine(float peakNm, float sigmaNm) {
  return Light(
      [=](float nm) { return std::exp(-0.5f * ((nm - peakNm) / sigmaNm) * ((nm - peakNm) / sigmaNm)); });
}

// One column of a compiled table, by its header.
inline std::unique_ptr<ColourResult> MeasuredRecord(const tables::ColourTable& table, const char* column) {
  SpectrumRecord light;
  SpectrumFromTable(light, table, table.column(column));
  return MeasuredRecord(light);
}

}  // namespace orva::test
