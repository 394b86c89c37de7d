/*
 * Holds the small helpers of the meter record: fixed-size text, the type code read from the
 * descriptor, and the tests that tell usable gains and matrices from unusable ones.
 */
#include "instrument/device/device_context.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "instrument/usb/byte_order.h"

namespace orva {
namespace {
constexpr std::size_t kDescriptorTypeCode = 20;
}

void SetDeviceText(DeviceText& text, std::string_view value) {
  // Filling first guarantees the terminator: 40 characters are cut to 31 and byte 31 stays zero.
  text.fill('\0');
  std::copy_n(value.begin(), std::min(value.size(), text.size() - 1), text.begin());
}

std::string_view DeviceTextView(const DeviceText& text) {
  // Without a terminator the view covers all 32 characters.
  const auto end = std::find(text.begin(), text.end(), '\0');
  return std::string_view(text.data(), static_cast<std::size_t>(end - text.begin()));
}

std::uint16_t DeviceTypeCode(const DeviceContext& device) {
  return LoadLe16(device.descriptor, kDescriptorTypeCode);
}

bool DevGainsUsable(float x, float y, float z, float spectrumGain) {
  return std::ranges::all_of(std::array{x, y, z, spectrumGain},
                             [](float gain) { return std::isfinite(gain) && gain > 0.0f; });
}

bool DevMatrixUsable(const CorrectionMatrix& matrix) {
  return std::ranges::all_of(matrix, [](const auto& row) {
    return std::ranges::all_of(row, [](double entry) { return std::isfinite(entry); });
  });
}

}  // namespace orva
