#pragma once
// spdratio.txt and spdwls.txt: a 32-byte tagged header that selects one of 20 records.
//   0 "VER\0"  4 version (spdratio only: not 0)  16 "TG2\0"  20 record index
//   24 "TG3\0"  28 number of items to take from the record
// A header field counts only when its tag is present. Numbers are little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "instrument/engine/shift_table.h"

namespace orva {

inline constexpr std::size_t kSpdRatioFileLength = 82352;  // header + 20 records of 4116 bytes
inline constexpr int kRatioSpectrumValues = 1000;

// The spectrum every measured spectrum is multiplied by, on a 1 nm grid from start.
struct RatioSpectrum {
  std::int32_t count = 0;  // never above the values taken from the file
  float start = 0;
  float end = 0;
  float scale = 0;
  std::array<float, kRatioSpectrumValues> values{};
};

// 401 points of 1.0 from 380 to 780 nm, the ratio of a meter without spdratio.txt.
RatioSpectrum RatioSpectrumFlat();

// The selected record's start, end and scale, and its first values, as many as the header
// says but at most 1000; the point count is the record's, limited to the values taken. A file
// that is not 82352 bytes long, lacks "VER" (or has version 0) or "TG2", selects a record
// beyond the 20 or whose index does not match leaves the ratio with 0 points.
void CalParseSpdRatio(std::span<const std::uint8_t> bytes, RatioSpectrum& ratio);

// The selected record (88 bytes: index, point count, 10 pairs of wavelength and shift) becomes
// the remap table: as many pairs as the header says, at most 10, and the record's point count
// limited to them. Without "TG2" the table is left as it was; a record that does not match its
// index, or lies beyond the 20 or the end of the file, gives a table of 0 points.
void CalParseSpdWls(std::span<const std::uint8_t> bytes, ShiftTable& remap);

}  // namespace orva
