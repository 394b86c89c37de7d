#pragma once
// Result records as a capture hands them to evaluation: a spectrum from 380 to 780 nm at 1 nm
// in normalised form, with the gains and the matrix of a new record.
#include <functional>
#include <memory>
#include <string_view>

#include "instrument/colour/colour_result.h"
#include "tests/fixtures/record_under_evaluation.h"

namespace orva::test {

inline constexpr int kCapturePoints = 401;
inline constexpr float kCaptureStart = 380.0f;
inline constexpr float kCaptureEnd = 780.0f;

// Writes f(wavelength) in mW/(m²·nm) into the record's main spectrum, normalised.
inline void Capture(ColourResult& record, const std::function<float(float)>& f) {
  SpectrumRecord& spectrum = *record.mainSpectrum;
  spectrum.count = kCapturePoints;
  spectrum.start = kCaptureStart;
  spectrum.end = kCaptureEnd;
  spectrum.scale = 1.0f;
  spectrum.span = 0.0f;
  spectrum.step = 0.0f;
  spectrum.carriedGain = 0.0f;
  for (int i = 0; i < kCapturePoints; ++i) spectrum.values[i] = f(kCaptureStart + static_cast<float>(i));
  SpectrumNormalisePeak(spectrum);
}

inline std::unique_ptr<ColourResult> CapturedRecord(const std::function<float(float)>& f) {
  auto record = ColourResultCreate();
  Capture(*record, f);
  return record;
}

// One column of a compiled table, interpolated to 1 nm and cut to 380-780 nm.
inline std::unique_ptr<ColourResult> CapturedRecord(const tables::ColourTable& table,
                                                    std::string_view column) {
  const SpectrumRecord light = TableLight(table, column);
  return CapturedRecord([&light](float nm) { return light.values[static_cast<int>(nm - light.start)]; });
}

// An evaluated record's spectrum in mW/(m²·nm) at a point.
inline float PhysicalValue(const ColourResult& record, int index) {
  return record.mainSpectrum->values[index] * record.mainSpectrum->scale;
}

}  // namespace orva::test
