#pragma once
// Stand-in for the import table and main spectrum of a result record, sized as the record's.
#include <array>
#include <cstdint>

#include "instrument/engine/result_spectrum_refs.h"

namespace orva::fixtures {

struct ResultBuffers {
  std::int32_t importCount = 0;
  std::array<float, 4300> importWavelengths{};
  std::array<float, 4300> importValues{};
  std::int32_t count = 0;
  float start = 0;
  float end = 0;
  float scale = 0;
  std::array<float, 1001> values{};
  float span = 0;
  float step = 0;
  float peakWavelength = 0;
  float peakValue = 0;

  ImportTableRef import() { return {importCount, importWavelengths, importValues}; }
  MainSpectrumRef main() { return {count, start, end, scale, values, span, step, peakWavelength, peakValue}; }
  // The physical value of main-spectrum point i.
  float physical(int i) const { return values[i] * scale; }
};

}  // namespace orva::fixtures
