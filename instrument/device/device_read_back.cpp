/*
 * Fetches what a meter measured and lays it out as a ColourResult. DevReadBack gathers the
 * spectrum answer, the computed values if wanted and the raw counts in local buffers, and only
 * after the last successful read resets and fills the result under the transaction lock. The copy
 * helpers decode little-endian fields at fixed byte offsets, and copySpectrum also limits the
 * points to what was read and what the record holds.
 */
#include "instrument/device/device_read_back.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <span>
#include <vector>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/raw_counts.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Takes the four bytes as the bits of a float. A numeric conversion would be wrong: 0x3F800000
// must become 1.0, not 1065353216.
float loadFloat(Bytes bytes, std::size_t offset) { return std::bit_cast<float>(LoadLe32(bytes, offset)); }

// Where each float of the computed-values answer goes in a result.
struct ComputedField {
  std::size_t offset;
  // A function instead of a member pointer, because a member pointer cannot name one element of an
  // array such as yxy[1].
  float& (*field)(ColourResult&);
};

// Offsets are in bytes from the start of the answer, and the last entry ends at 160 of 164.
// Offsets 20 and 88 are left out because those fields are integers, which copyComputedValues
// converts itself.
constexpr ComputedField kComputedFloats[] = {
    {4, [](ColourResult& r) -> float& { return r.yxy[1]; }},
    {8, [](ColourResult& r) -> float& { return r.yxy[2]; }},
    {12, [](ColourResult& r) -> float& { return r.yuvPrime[1]; }},
    {16, [](ColourResult& r) -> float& { return r.yuvPrime[2]; }},
    {24, [](ColourResult& r) -> float& { return r.ra; }},
    {96, [](ColourResult& r) -> float& { return r.deltaX; }},
    {100, [](ColourResult& r) -> float& { return r.deltaY; }},
    {104, [](ColourResult& r) -> float& { return r.deltaUPrime; }},
    {108, [](ColourResult& r) -> float& { return r.deltaVPrime; }},
    {112, [](ColourResult& r) -> float& { return r.footCandles; }},
    {116, [](ColourResult& r) -> float& { return r.purity; }},
    {120, [](ColourResult& r) -> float& { return r.dominantWavelength; }},
    {132, [](ColourResult& r) -> float& { return r.ppfd; }},
    {136, [](ColourResult& r) -> float& { return r.pfdR; }},
    {140, [](ColourResult& r) -> float& { return r.pfdG; }},
    {144, [](ColourResult& r) -> float& { return r.pfdB; }},
    {156, [](ColourResult& r) -> float& { return r.percentFlicker; }},
};
constexpr std::size_t kRenderingIndices = 28;  // R1 to R15, one float each
constexpr std::size_t kCct = 20;               // 32-bit unsigned, kelvin
constexpr std::size_t kIlluminance = 88;       // 32-bit unsigned, lux

// An answer of zero bytes, which DevReadBack passes when the values were not read, decodes to 0 in
// each of these fields.
void copyComputedValues(ColourResult& result, Bytes answer) {
  for (const ComputedField& f : kComputedFloats) f.field(result) = loadFloat(answer, f.offset);
  for (int i = 0; i < kRenderingSamples; ++i)
    result.ri[i] = loadFloat(answer, kRenderingIndices + 4 * static_cast<std::size_t>(i));
  result.cct = LoadLe32(answer, kCct);
  result.illuminance = static_cast<float>(LoadLe32(answer, kIlluminance));
}

// Spectrum answer fields.
constexpr std::size_t kIntegrationTime = 4;
constexpr std::size_t kPeakValue = 8;
constexpr std::size_t kPeakWavelength = 12;

// points is the number of values the answer buffer has room for, which keeps the loop inside it.
// result.mainSpectrum must already point to a record.
void copySpectrum(ColourResult& result, const DeviceContext& device, Bytes answer, std::int32_t points) {
  result.integrationTime = static_cast<std::int32_t>(LoadLe32(answer, kIntegrationTime));
  result.peakValue = loadFloat(answer, kPeakValue);
  result.peakWavelength = loadFloat(answer, kPeakWavelength);
  SpectrumRecord& spectrum = *result.mainSpectrum;
  // Both ends count, so 380 to 780 gives 401 points. The 64-bit arithmetic cannot overflow, and an
  // end below the start gives a count of 0 after the clamp.
  const std::int64_t span = std::int64_t{device.endWavelength} - device.startWavelength + 1;
  const auto count =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(span, 0, std::min(points, kSpectrumCapacity)));
  spectrum.count = count;
  spectrum.start = static_cast<float>(device.startWavelength);
  // If 380 to 780 is cut to 301 points, the end becomes 680, the wavelength of the last kept
  // value.
  spectrum.end = count < span ? static_cast<float>(std::int64_t{device.startWavelength} + count - 1)
                              : static_cast<float>(device.endWavelength);
  spectrum.scale = result.peakValue;
  spectrum.step = 0;
  for (std::int32_t i = 0; i < count; ++i)
    spectrum.values[i] = loadFloat(answer, kSpectrumAnswerHeader + 4 * static_cast<std::size_t>(i));
}

}  // namespace

bool DevReadBack(DeviceContext& device, ColourResult& result, bool withComputed) {
  // A negative point count becomes 0 here, before the cast to an unsigned size; 401 points make a
  // buffer of 1620 bytes.
  const std::int32_t points = std::clamp(device.spectrumPointCount, 0, kSpectrumAnswerLargest);
  std::vector<std::uint8_t> spectrum(kSpectrumAnswerHeader + 4 * static_cast<std::size_t>(points), 0);
  if (!CmdReadBlock(device, kCmdSpectrum, spectrum)) return false;
  std::array<std::uint8_t, kComputedValuesSize> computed{};
  if (withComputed && !CmdReadBlock(device, kCmdComputedValues, computed)) return false;
  std::vector<std::uint8_t> counts;
  if (!DevReadRawCounts(device, counts)) return false;

  std::lock_guard lock(device.transactionLock);
  ColourResultReset(result);
  copyComputedValues(result, computed);
  copySpectrum(result, device, spectrum, points);
  DevCopyGeometry(device, result);
  result.microsecondExposure = static_cast<std::uint16_t>(device.microsecondExposure);
  result.extendedModel = static_cast<std::uint16_t>(device.extendedModel);
  CopyRawCounts(result, counts);
  return true;
}

}  // namespace orva
