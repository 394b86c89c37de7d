/*
 * Decodes float files into arrays and expands the wavelength polynomial into one wavelength per
 * pixel. The expansion reads the coefficients held by the engine, so they must be parsed first.
 */
#include "instrument/engine/calibration_binary_tables.h"

#include <algorithm>

#include "instrument/engine/little_endian.h"

namespace orva {

bool CalParseWavelengthPolynomial(std::span<const std::uint8_t> bytes, std::array<float, 6>& coefficients) {
  // Checked before anything is written, so a refused file leaves the earlier coefficients intact.
  if (bytes.size() != kWavelengthPolynomialFileLength) return false;
  for (std::size_t k = 0; k < coefficients.size(); ++k) coefficients[k] = ReadLittleEndianFloat(bytes, 4 * k);
  return true;
}

bool CalReadFloatTable(std::span<const std::uint8_t> bytes, std::span<float> table) {
  // The division drops a trailing partial float: 10 bytes give 2 entries.
  const std::size_t count = std::min(bytes.size() / 4, table.size());
  if (count == 0) return false;
  for (std::size_t i = 0; i < count; ++i) table[i] = ReadLittleEndianFloat(bytes, 4 * i);
  return true;
}

void MeasureEngineBuildWavelengthTable(MeasureEngine& engine) {
  const int count = EnginePixelCount(engine);
  for (int i = 0; i < count; ++i) {
    float wavelength = 0;
    float power = 1;
    for (const float coefficient : engine.wavelengthPolynomial) {
      wavelength += power * coefficient;
      // power runs through 1, i, i squared and so on; for pixel 0 it drops to 0 after the first
      // term, leaving c0.
      power *= static_cast<float>(i);
    }
    engine.wavelengths[i] = wavelength;
  }
}

}  // namespace orva
