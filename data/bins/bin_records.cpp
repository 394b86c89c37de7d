#include "data/bins/bin_records.h"

#include <algorithm>
#include <cstring>

namespace orva {

std::string_view RecordName(const char (&field)[kBinNameField]) {
  return {field, ::strnlen(field, kBinNameField - 1)};
}

void SetRecordName(char (&field)[kBinNameField], std::string_view name) {
  const std::size_t length = std::min<std::size_t>(name.size(), kBinNameField - 1);
  std::fill(std::begin(field), std::end(field), '\0');
  std::copy_n(name.data(), length, field);
}

BinQuad BinCorners(const TBinRecord& bin) {
  return {{{bin.x1, bin.y1}, {bin.x2, bin.y2}, {bin.x3, bin.y3}, {bin.x4, bin.y4}}};
}

void SetBinCorners(TBinRecord& bin, const BinQuad& corners) {
  bin.x1 = corners[0].x;
  bin.y1 = corners[0].y;
  bin.x2 = corners[1].x;
  bin.y2 = corners[1].y;
  bin.x3 = corners[2].x;
  bin.y3 = corners[2].y;
  bin.x4 = corners[3].x;
  bin.y4 = corners[3].y;
}

}  // namespace orva
