/*
 * Reads two binary correction files that share a layout: a tagged header picks one of 20
 * fixed-length records, and that record fills a ratio spectrum or a remap table. Both parsers go
 * through readHeader and selectedRecord, which check lengths before reading, so a file too short
 * for its record ends in an early return. They differ on failure: the ratio is cleared first,
 * whereas the remap table is kept when the header names no record.
 */
#include "instrument/engine/spectrum_correction_files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "instrument/engine/little_endian.h"

namespace orva {

RatioSpectrum RatioSpectrumFlat() {
  RatioSpectrum ratio;
  ratio.count = 401;
  ratio.start = 380.0f;
  ratio.end = 780.0f;
  ratio.scale = 1.0f;
  std::fill_n(ratio.values.begin(), ratio.count, 1.0f);
  return ratio;
}

namespace {

constexpr std::size_t kHeaderLength = 32;
constexpr std::uint32_t kRecordsPerFile = 20;
constexpr std::size_t kRatioRecordLength = 4116;
constexpr std::size_t kRatioRecordValues = 1024;
// Five 4-byte fields (index, start, end, point count, scale) come before the values: 20 + 4 * 1024
// = 4116.
static_assert(20 + 4 * kRatioRecordValues == kRatioRecordLength);
static_assert(kHeaderLength + kRecordsPerFile * kRatioRecordLength == kSpdRatioFileLength);
constexpr std::size_t kRemapRecordLength = 88;
constexpr std::uint32_t kRemapRecordPairs = 10;

// Tags are zero-terminated texts in 4-byte fields.
bool hasTag(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view tag) {
  return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag.data(), 3) == 0 &&
         bytes[offset + 3] == 0;
}

// An absent tag leaves its optional empty, which callers can tell from a stored 0. Without TG3,
// items stays 0 and no value is taken.
struct Header {
  std::optional<std::uint32_t> version;
  std::optional<std::uint32_t> recordIndex;
  std::uint32_t items = 0;
};

Header readHeader(std::span<const std::uint8_t> bytes) {
  Header header;
  if (bytes.size() < kHeaderLength) return header;
  if (hasTag(bytes, 0, "VER")) header.version = ReadLittleEndianU32(bytes, 4);
  if (hasTag(bytes, 16, "TG2")) header.recordIndex = ReadLittleEndianU32(bytes, 20);
  if (hasTag(bytes, 24, "TG3")) header.items = ReadLittleEndianU32(bytes, 28);
  return header;
}

// The selected record's bytes, when it is one of the 20, lies inside the file and carries its
// own index.
std::optional<std::span<const std::uint8_t>> selectedRecord(std::span<const std::uint8_t> bytes,
                                                            std::uint32_t index, std::size_t length) {
  if (index >= kRecordsPerFile) return std::nullopt;
  // Record 2 of the ratio file, for example, starts at 32 + 2 * 4116 = 8264.
  const std::size_t offset = kHeaderLength + index * length;
  if (offset + length > bytes.size()) return std::nullopt;
  const auto record = bytes.subspan(offset, length);
  if (ReadLittleEndianU32(record, 0) != index) return std::nullopt;
  return record;
}

}  // namespace

void CalParseSpdRatio(std::span<const std::uint8_t> bytes, RatioSpectrum& ratio) {
  ratio = RatioSpectrum{};
  if (bytes.size() != kSpdRatioFileLength) return;
  const Header header = readHeader(bytes);
  if (!header.version || *header.version == 0 || !header.recordIndex) return;
  const auto record = selectedRecord(bytes, *header.recordIndex, kRatioRecordLength);
  if (!record) return;
  const std::uint32_t taken = std::min<std::uint32_t>(header.items, kRatioSpectrumValues);
  for (std::uint32_t i = 0; i < taken; ++i) ratio.values[i] = ReadLittleEndianFloat(*record, 20 + 4 * i);
  ratio.start = ReadLittleEndianFloat(*record, 4);
  ratio.end = ReadLittleEndianFloat(*record, 8);
  ratio.scale = ReadLittleEndianFloat(*record, 16);
  // The minimum is taken unsigned, before the cast, so a huge stored count is cut to taken instead
  // of turning negative.
  ratio.count = static_cast<std::int32_t>(std::min(ReadLittleEndianU32(*record, 12), taken));
}

void CalParseSpdWls(std::span<const std::uint8_t> bytes, ShiftTable& remap) {
  const Header header = readHeader(bytes);
  if (!header.recordIndex) return;
  const auto record = selectedRecord(bytes, *header.recordIndex, kRemapRecordLength);
  if (!record) {
    remap.count = 0;
    return;
  }
  // Ten pairs fill the record exactly: the last starts at 8 + 8 * 9 = 80 and ends at 88, so more
  // items would read past it.
  const std::uint32_t taken = std::min(header.items, kRemapRecordPairs);
  for (std::uint32_t i = 0; i < taken; ++i)
    remap.points[i] = {ReadLittleEndianFloat(*record, 8 + 8 * i), ReadLittleEndianFloat(*record, 12 + 8 * i)};
  remap.count = static_cast<std::int32_t>(std::min(ReadLittleEndianU32(*record, 4), taken));
}

}  // namespace orva
