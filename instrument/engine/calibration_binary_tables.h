#pragma once
// The binary calibration files: little-endian single-precision floats without a header.
#include <array>
#include <cstdint>
#include <span>

#include "instrument/engine/measure_engine.h"

namespace orva {

inline constexpr std::size_t kWavelengthPolynomialFileLength = 24;

// CALWAV.CFG: exactly six coefficients c0 to c5; any other length is refused.
bool CalParseWavelengthPolynomial(std::span<const std::uint8_t> bytes, std::array<float, 6>& coefficients);

// LINEAR.CFG and CALPOINT.CFG: the file's whole floats from the table's first entry on, as
// many as the table holds; entries the file does not reach keep their value. A file without a
// whole float is refused.
bool CalReadFloatTable(std::span<const std::uint8_t> bytes, std::span<float> table);

// Pixel i's wavelength, c0 + c1 i + ... + c5 i^5 in single precision, for every pixel.
void MeasureEngineBuildWavelengthTable(MeasureEngine& engine);

}  // namespace orva
