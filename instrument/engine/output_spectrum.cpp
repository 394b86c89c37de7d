/*
 * Turns the import table's per-pixel points into a peak-normalised spectrum on a 1 nm grid.
 * MeasureEngineOutputSpectrum runs the steps in a fixed order: resample, remap, ratio, then edge
 * fill and smoothing for two engine classes. Between steps the values stay divided by their peak,
 * which is held in scale, so a step that renormalises must first multiply scale back in or the
 * absolute level is lost. The remap step reuses the import table as scratch space, overwriting the
 * pixel points.
 */
#include "instrument/engine/output_spectrum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "instrument/colour/spectrum_resample_linear.h"
#include "instrument/engine/shift_table_cursor.h"

namespace orva {

namespace {

int pointCount(const MainSpectrumRef& main) {
  return std::clamp(main.count, 0, static_cast<int>(main.values.size()));
}

// A float truncated toward zero, when it is a whole number an int can hold.
std::optional<int> truncated(float value) {
  const float whole = std::trunc(value);
  // The negated test also refuses NaN, which fails both comparisons. The upper bound is strict
  // because the largest int rounds up to 2147483648 as a float, one more than an int can hold.
  if (!(whole >= static_cast<float>(std::numeric_limits<int>::min()) &&
        whole < static_cast<float>(std::numeric_limits<int>::max())))
    return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace

void MainSpectrumNormalisePeak(MainSpectrumRef main) {
  const int count = pointCount(main);
  float peak = 0;
  int peakIndex = 0;
  for (int i = 0; i < count; ++i) {
    if (main.values[i] > peak) {
      peak = main.values[i];
      peakIndex = i;
    }
  }
  // With nothing above zero, peakIndex stays 0 and the divisor is 1, so a dark spectrum is not
  // divided by zero and its peak wavelength is the start.
  if (peak < 1e-9f) peak = 1;
  for (int i = 0; i < count; ++i) main.values[i] /= peak;
  main.scale = peak;
  main.peakValue = peak;
  main.peakWavelength = main.start + static_cast<float>(peakIndex);
}

void MainSpectrumResampleImport(ImportTableRef import, MainSpectrumRef main, float start, float end) {
  const std::size_t imported = std::min<std::size_t>(std::max(import.count, 0), import.capacity());
  main.count = SpecResampleLinear(import.wavelengths.first(imported), import.values.first(imported), start,
                                  end, 1.0f, main.values);
  main.start = start;
  // A meter wider than the record holds keeps its first points, as the record's own resample
  // does: every later step reads the wavelength of a point from start, end and count.
  main.end = main.count > 0 ? std::min(end, start + static_cast<float>(main.count - 1)) : end;
  main.span = 0;
  main.step = 0;
  MainSpectrumNormalisePeak(main);
}

void ColourResultApplyRemap(ImportTableRef import, MainSpectrumRef main, const ShiftTable& remap) {
  const int count = std::min(pointCount(main), static_cast<int>(import.capacity()));
  if (count == 0) return;
  // For 380 to 780 nm with 401 points this is 401 / 401 = 1 nm. The return above also guards the
  // division, as main.count is then above 0.
  const float step = (main.end - main.start + 1) / static_cast<float>(main.count);
  ShiftTableCursor shift(remap);
  for (int i = 0; i < count; ++i) {
    const float wavelength = main.start + static_cast<float>(i) * step;
    import.wavelengths[i] = wavelength + shift.valueAt(wavelength);
    import.values[i] = main.values[i] * main.scale;
  }
  import.count = count;
  MainSpectrumResampleImport(import, main, 380.0f, 780.0f);
}

void ColourResultApplyRatio(MainSpectrumRef main, const RatioSpectrum& ratio) {
  const int count = pointCount(main);
  const int ratioCount = std::clamp(ratio.count, 0, static_cast<int>(ratio.values.size()));
  const std::optional<int> a = truncated(main.start);
  const std::optional<int> b = a ? truncated(static_cast<float>(*a) - main.start) : std::nullopt;
  // Offset from a main index to a ratio index. A main start of 380 and a ratio start of 400 give
  // -20, so points 0 to 19 keep factor 1 and point 20 takes ratio value 0.
  const std::optional<int> o = a ? truncated(static_cast<float>(*a) - ratio.start) : std::nullopt;
  for (int i = 0; i < count; ++i) {
    const long long target = static_cast<long long>(i) + b.value_or(0);
    if (target < 0 || target >= count) continue;
    const long long source = o ? static_cast<long long>(i) + *o : -1;
    const float factor = source >= 0 && source < ratioCount ? ratio.values[source] * ratio.scale : 1.0f;
    main.values[target] = factor * main.values[target] * main.scale;
  }
  main.scale = 1;
  MainSpectrumNormalisePeak(main);
}

void ColourResultFillEdges(MainSpectrumRef main) {
  const int count = pointCount(main);
  const auto fill = [&](std::optional<int> from, int direction) {
    // The three points from `from` on (in `direction`) take the value of the fourth.
    if (!from) return;
    // On a 380 to 780 nm spectrum the first call has from 0 and source 3, the second from 400 and
    // source 397.
    const int source = *from + 3 * direction;
    if (std::min(*from, source) < 0 || std::max(*from, source) >= count) return;
    for (int k = 0; k < 3; ++k) main.values[*from + k * direction] = main.values[source];
  };
  fill(truncated(380.0f - main.start), 1);
  fill(truncated(780.0f - main.start), -1);
}

void ColourResultSmooth(MainSpectrumRef main, int window) {
  const int count = pointCount(main);
  const int half = std::max(window, 1) / 2;
  // The means are read from a copy, because a value already smoothed in place would otherwise
  // enter the mean of the next point.
  const std::vector<float> unsmoothed(main.values.begin(), main.values.begin() + count);
  for (int i = half; i < count - half; ++i) {
    float sum = 0;
    for (int k = -half; k <= half; ++k) sum += unsmoothed[i + k];
    main.values[i] = sum / static_cast<float>(2 * half + 1);
  }
  for (int i = 0; i < count; ++i) main.values[i] *= main.scale;
  MainSpectrumNormalisePeak(main);
}

void MeasureEngineOutputSpectrum(const MeasureEngine& engine, ImportTableRef import, MainSpectrumRef main) {
  MainSpectrumResampleImport(import, main, static_cast<float>(engine.startWavelength),
                             static_cast<float>(engine.endWavelength));
  if (engine.remapTable.count > 0) ColourResultApplyRemap(import, main, engine.remapTable);
  if (engine.ratioSpectrum) ColourResultApplyRatio(main, *engine.ratioSpectrum);
  if (engine.engineClass == 4 || engine.engineClass == 5) {
    // Filling comes first so that the smoothing averages the copied edge values, and because
    // smoothing recomputes the peak fields, which the fill leaves alone.
    ColourResultFillEdges(main);
    ColourResultSmooth(main, 3);
  }
}

}  // namespace orva
