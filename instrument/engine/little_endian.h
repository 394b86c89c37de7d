#pragma once
// Little-endian numbers in the meter's binary files, read the same on any host.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orva {

// The caller guarantees offset + 4 <= bytes.size().
inline std::uint32_t ReadLittleEndianU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

inline float ReadLittleEndianFloat(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::bit_cast<float>(ReadLittleEndianU32(bytes, offset));
}

}  // namespace orva
