/*
 * Resamples by walking the grid and the ascending imported points together, with a cursor that
 * only moves forward, so one pass serves both. The record version runs this on an import table,
 * writes straight into the main spectrum's values and normalises them afterwards.
 */
#include "instrument/colour/spectrum_resample_linear.h"

#include <algorithm>
#include <cmath>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/import_table.h"

namespace orva {

int SpecResampleLinear(std::span<const float> wavelengths, std::span<const float> values, float start,
                       float end, float step, std::span<float> out) {
  if (!(step > 0) || !(end >= start) || !std::isfinite(start) || !std::isfinite(end)) return 0;
  const float points = std::trunc((end - start) / step + 1);
  // Held to the buffer size while still a float, since a huge or infinite quotient cannot be
  // converted to int.
  const int count = static_cast<int>(std::min(points, static_cast<float>(out.size())));
  const std::size_t imported = std::min(wavelengths.size(), values.size());
  std::size_t next = 0;  // first imported point at or above the wavelength
  int written = 0;
  for (float wavelength = start; wavelength <= end && written < count; wavelength += step) {
    while (next < imported && wavelengths[next] < wavelength) ++next;
    float value = 0;
    // Also serves the first and last imported points, which lack a neighbour on one side.
    if (next < imported && wavelengths[next] == wavelength) {
      value = values[next];
    } else if (next > 0 && next < imported && wavelengths[next] > wavelength &&
               wavelengths[next - 1] < wavelength) {
      const float w0 = wavelengths[next - 1];
      const float w1 = wavelengths[next];
      // With 2 at 380 nm and 4 at 385 nm, 382 nm gives 2 + 2 × 2 / 5 = 2.8.
      value = values[next - 1] + (wavelength - w0) * (values[next] - values[next - 1]) / (w1 - w0);
    }
    out[written++] = value;
  }
  // Rounding in the accumulated wavelength can carry it past end before count points are written.
  std::fill(out.begin() + written, out.begin() + count, 0.0f);
  return count;
}

int SpecResampleLinear(ColourResult& record, const ImportTable& table, float start, float end, float step) {
  const auto imported = static_cast<std::size_t>(std::clamp(table.count, 0, kImportCapacity));
  SpectrumRecord& main = *record.mainSpectrum;
  main.count = SpecResampleLinear(std::span<const float>(table.wavelengths, imported),
                                  std::span<const float>(table.values, imported), start, end, step,
                                  main.values);
  main.start = start;
  main.end = main.count == kSpectrumCapacity
                 ? std::min(end, start + static_cast<float>(main.count - 1) * step)
                 : end;
  main.span = 0.0f;
  main.step = 0.0f;
  main.carriedGain = 0.0f;
  ColourResultNormalisePeak(record);
  return 1;
}

}  // namespace orva
