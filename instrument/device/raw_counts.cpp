#include "instrument/device/raw_counts.h"

#include <algorithm>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/usb/byte_order.h"

namespace orva {

std::uint32_t DevRawPixels(const DeviceContext& device) {
  return static_cast<std::uint32_t>(std::clamp(device.pixelCount, 0, kRawCountCapacity));
}

void DevCopyGeometry(const DeviceContext& device, ColourResult& result) {
  const auto pixels = static_cast<std::int32_t>(DevRawPixels(device));
  result.pixelCount = static_cast<std::uint16_t>(pixels);
  const std::int32_t last = std::max(pixels - 1, 0);
  result.firstPixel = static_cast<std::uint16_t>(std::clamp(device.firstPixel, 0, last));
  result.lastPixel = static_cast<std::uint16_t>(std::clamp(device.lastPixel, 0, last));
}

bool DevReadRawCounts(DeviceContext& device, std::vector<std::uint8_t>& answer) {
  answer.assign(kRawCountsHeader + 2 * std::size_t{DevRawPixels(device)}, 0);
  return CmdReadBlock(device, kCmdRawCounts, answer);
}

void CopyRawCounts(ColourResult& result, std::span<const std::uint8_t> answer) {
  const std::size_t pixels =
      answer.size() < kRawCountsHeader
          ? 0
          : std::min<std::size_t>((answer.size() - kRawCountsHeader) / 2, kRawCountCapacity);
  for (std::size_t i = 0; i < kRawCountCapacity; ++i)
    result.rawCounts[i] = i < pixels ? LoadLe16(answer, kRawCountsHeader + 2 * i) : 0;
}

}  // namespace orva
