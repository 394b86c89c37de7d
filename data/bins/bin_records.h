#pragma once
// The records of a bin set: named quadrangles (bins) and named ellipses in the CIE 1931 x, y
// plane, as the bin manager, the bin editor and the diagram painters share them.
#include <array>
#include <cstdint>
#include <string_view>

namespace orva {

// Capacity of a record's name field: 35 bytes and the terminating zero.
inline constexpr int kBinNameField = 36;

struct BinPoint {
  float x = 0.0f;
  float y = 0.0f;
};

using BinQuad = std::array<BinPoint, 4>;

struct TBinRecord {
  char name[kBinNameField] = {};
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f, x4 = 0.0f, y4 = 0.0f;
  // Marks the record for removal in the editor; 0 in every record added, changed, loaded or copied.
  std::uint8_t deleteMark = 0;
};

struct TEllipseRecord {
  // A correlated colour temperature in kelvin, written as an integer.
  char name[kBinNameField] = {};
  float cx = 0.0f, cy = 0.0f;
  float a = 0.0f, b = 0.0f;
  // Degrees, counter-clockwise from +x to the a axis.
  float angle = 0.0f;
  std::uint8_t deleteMark = 0;
};

// The name as far as its terminator.
std::string_view RecordName(const char (&field)[kBinNameField]);
// Copies at most 35 bytes of name and terminates; a longer name is cut.
void SetRecordName(char (&field)[kBinNameField], std::string_view name);

BinQuad BinCorners(const TBinRecord& bin);
void SetBinCorners(TBinRecord& bin, const BinQuad& corners);

}  // namespace orva
