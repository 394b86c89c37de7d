#pragma once
// An evaluated record of a warm white light, as a meter's capture would leave it.
#include <cmath>
#include <memory>

#include "instrument/colour/colour_result_evaluate.h"

namespace orva {

inline std::unique_ptr<ColourResult> WarmWhiteCapture() {
  std::unique_ptr<ColourResult> record = ColourResultCreate();
  SpectrumRecord& spectrum = *record->mainSpectrum;
  spectrum.count = 401;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.scale = 1.0f;
  for (int i = 0; i < spectrum.count; ++i) {
    const float w = 380.0f + static_cast<float>(i);
    spectrum.values[i] = 30.0f * std::exp(-std::pow((w - 450.0f) / 12.0f, 2.0f)) +
                         22.0f * std::exp(-std::pow((w - 590.0f) / 70.0f, 2.0f));
  }
  SpectrumFillSpanStep(spectrum);
  record->integrationTime = 2000;
  ColourResultEvaluate(*record);
  return record;
}

}  // namespace orva
