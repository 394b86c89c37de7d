#pragma once
// A chart colour as the pages store it: 0x00BBGGRR, red in the low byte.
#include <cstdint>

namespace orva {

using TColor = std::uint32_t;

constexpr TColor ColorFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 | static_cast<TColor>(blue) << 16;
}

}  // namespace orva
