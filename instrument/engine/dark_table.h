#pragma once
// Dark counts per integration time: each entry holds the average frame of its frame count of
// frames captured with the sensor dark at the entry's integration time.
#include <array>
#include <cstdint>

namespace orva {

inline constexpr int kEnginePixels = 1024;
inline constexpr int kDarkTableEntries = 32;

struct DarkTable {
  std::uint32_t count = 0;  // entries in use, in ascending integration time
  std::array<std::uint32_t, kDarkTableEntries> integrationTimes{};
  std::array<std::uint32_t, kDarkTableEntries> frameCounts{};
  std::array<std::array<std::uint16_t, kEnginePixels>, kDarkTableEntries> frames{};
};

// The dark count of pixel p at integration time t: the entry at t, else the linear
// interpolation between the entries either side of t (rounded to the nearest count). Below
// the first entry the first entry's count; above the last entry the last entry's count; 0 for
// a table without entries or a pixel outside the frame.
std::uint16_t DarkTableValueAt(int pixel, std::uint32_t integrationTime, const DarkTable& table);

}  // namespace orva
