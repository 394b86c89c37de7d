#include "app/tasks/dark_frame_check.h"

#include <algorithm>

namespace orva {
namespace {

constexpr std::uint16_t kHalfRange = 0x8000;
constexpr std::ptrdiff_t kFewestLitPixels = 2;
constexpr std::ptrdiff_t kLitPixelsPerHundred = 1;

}  // namespace

bool FrameSawLight(std::span<const std::uint16_t> counts) {
  const auto pixels = static_cast<std::ptrdiff_t>(counts.size());
  const std::ptrdiff_t allowed = std::max(kFewestLitPixels - 1, pixels * kLitPixelsPerHundred / 100);
  return std::count_if(counts.begin(), counts.end(), [](std::uint16_t count) { return count > kHalfRange; }) >
         allowed;
}

bool DarkTableSawLight(const DarkTable& table, int pixels) {
  const auto shown = static_cast<std::size_t>(std::clamp(pixels, 0, kEnginePixels));
  const std::size_t entries = std::min<std::size_t>(table.count, table.frames.size());
  for (std::size_t k = 0; k < entries; ++k)
    if (FrameSawLight(std::span<const std::uint16_t>(table.frames[k].data(), shown))) return true;
  return false;
}

}  // namespace orva
