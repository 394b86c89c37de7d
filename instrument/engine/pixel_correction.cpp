/*
 * Turns a captured raw frame into calibrated values at shifted wavelengths, with one correction
 * chain for each group of meters. Both chains subtract the dark inside engine.rawFrame, so running
 * a chain twice on one frame would subtract it twice. Stray light is removed before linearity,
 * because the linearity factor is looked up by the remaining count. Each point's index in the
 * import table is its pixel index.
 */
#include "instrument/engine/pixel_correction.h"

#include <algorithm>
#include <array>

#include "instrument/engine/band_gain.h"
#include "instrument/engine/shift_table_cursor.h"
#include "instrument/engine/stray_light_estimate.h"
#include "instrument/engine/stray_light_matrix.h"

namespace orva {

// The whole part of the count picks the factor but the full value is multiplied, so 100.7 gives
// 100.7 * linearity[100]. Testing the upper bound first keeps the index below 65525 in the second
// lookup, and a negative or NaN value gives 0.
float MeasureEngineLinearise(const MeasureEngine& engine, float value) {
  constexpr int kLastLinearCount = 65525;
  if (value >= kLastLinearCount) return value * engine.linearity[kLastLinearCount];
  if (value > 0) return value * engine.linearity[static_cast<int>(value)];
  return 0;
}

namespace {

// What the microsecond chain learns about the frame while subtracting the dark.
struct DarkSubtraction {
  std::uint16_t peak = 0;
  std::uint32_t redSum = 0;  // pixels strictly between 700 and 780 nm
  std::uint32_t redCount = 0;
};

DarkSubtraction subtractDark(MeasureEngine& engine, int first, int last) {
  DarkSubtraction result;
  for (int i = first; i <= last; ++i) {
    const std::uint16_t dark = MeasureEngineDarkValue(engine, i, engine.integrationTime);
    const std::uint16_t raw = engine.rawFrame[i];
    // A plain 16-bit difference would wrap: raw 100 with dark 103 must give 0, not 65533.
    const std::uint16_t count = raw > dark ? static_cast<std::uint16_t>(raw - dark) : 0;
    engine.rawFrame[i] = count;
    result.peak = std::max(result.peak, count);
    if (engine.wavelengths[i] > 700.0f && engine.wavelengths[i] < 780.0f) {
      result.redSum += count;
      ++result.redCount;
    }
  }
  return result;
}

// Counts per unit of integration time, times the pixel's calibration factor; never below 0.
float calibrate(const MeasureEngine& engine, float value, int pixel) {
  if (engine.integrationTime == 0) return 0;
  const float irradiance =
      value * engine.calibrationFactors[pixel] / static_cast<float>(engine.integrationTime);
  return irradiance > 0 ? irradiance : 0;
}

// Sets the import count and returns the last pixel the import table can take.
int beginImport(const MeasureEngine& engine, ImportTableRef import) {
  const int capacity = static_cast<int>(std::min<std::size_t>(import.capacity(), kEnginePixels));
  import.count = std::min(EnginePixelCount(engine), capacity);
  return std::min(EngineLastPixel(engine), capacity - 1);
}

void writePoint(const MeasureEngine& engine, ImportTableRef import, ShiftTableCursor& shift, int pixel,
                float value) {
  const float wavelength = engine.wavelengths[pixel];
  import.wavelengths[pixel] = wavelength + shift.valueAt(wavelength);
  import.values[pixel] = value;
}

}  // namespace

void MeasureEngineCorrectFrame(MeasureEngine& engine, ImportTableRef import) {
  const int first = EngineFirstPixel(engine);
  const int last = beginImport(engine, import);
  // Runs to the engine's last pixel even when the import table is shorter, because the stray-light
  // estimate reads the red end of the frame and needs it dark-subtracted.
  subtractDark(engine, first, EngineLastPixel(engine));
  std::array<float, kEnginePixels> stray{};
  MeasureEngineStrayLightEstimate(engine, stray);
  ShiftTableCursor shift(engine.shiftTable);
  for (int i = first; i <= last; ++i) {
    const float value = MeasureEngineLinearise(engine, static_cast<float>(engine.rawFrame[i]) - stray[i]);
    writePoint(engine, import, shift, i, calibrate(engine, value, i));
  }
}

void MeasureEngineCorrectFrameMicro(MeasureEngine& engine, ImportTableRef import) {
  BandGainRecord band;
  if (engine.bandGains.count > 0) band = engine.bandGains.records[0];
  const int first = EngineFirstPixel(engine);
  const int last = beginImport(engine, import);
  const DarkSubtraction frame = subtractDark(engine, first, EngineLastPixel(engine));
  // The band gain applies when the peak is over five times the mean red count: a red sum of 20000
  // over 100 pixels has mean 200, so the peak must exceed 1000. Testing redCount first avoids
  // dividing by zero. These figures describe the frame before the matrix changes it.
  const bool applyBand =
      frame.redCount == 0 || static_cast<float>(frame.peak) >
                                 5 * (static_cast<float>(frame.redSum) / static_cast<float>(frame.redCount));
  const int pixels = EnginePixelCount(engine);
  const int order = static_cast<int>(engine.matrixOrder);
  // The matrix covers the last matrixOrder pixels: with 1024 pixels and order 1000 it starts at
  // pixel 24. The order check keeps that offset from going negative.
  if (engine.applyMatrix && order > 0 && order <= pixels)
    MatrixApplyQ27(std::span(engine.rawFrame).subspan(pixels - order, order), engine.fixedMatrix);
  ShiftTableCursor shift(engine.shiftTable);
  for (int i = first; i <= last; ++i) {
    float value = MeasureEngineLinearise(engine, engine.rawFrame[i]);
    const float wavelength = engine.wavelengths[i];
    if (applyBand && wavelength >= band.low && wavelength <= band.high)
      value *= BandGainFactor(band.low, band.high, band.gain, 1.0f, wavelength);
    writePoint(engine, import, shift, i, calibrate(engine, value, i));
  }
}

}  // namespace orva
