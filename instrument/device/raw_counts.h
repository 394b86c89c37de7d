#pragma once
// The meter's raw-counts answer (logical command 4): 4 bytes not used, then one 16-bit count
// per sensor pixel, read for at most as many pixels as a result holds.
#include <cstdint>
#include <span>
#include <vector>

#include "instrument/colour/colour_result.h"
#include "instrument/device/device_context.h"

namespace orva {

inline constexpr std::size_t kRawCountsHeader = 4;

// The meter's pixel count held within 0 and the result's capacity of raw counts.
std::uint32_t DevRawPixels(const DeviceContext& device);

// The meter's pixel count, first and last pixel into result, held within its raw counts.
void DevCopyGeometry(const DeviceContext& device, ColourResult& result);

// Reads the answer for DevRawPixels pixels into answer (resized to fit); false on failure.
bool DevReadRawCounts(DeviceContext& device, std::vector<std::uint8_t>& answer);

// The counts of an answer into result's raw counts; the counts past them become 0.
void CopyRawCounts(ColourResult& result, std::span<const std::uint8_t> answer);

}  // namespace orva
