#pragma once
// Named 3 x 3 channel matrices kept with the engine (CM01.txt and CM02.txt).
#include <array>
#include <cstdint>
#include <string_view>

namespace orva {

inline constexpr int kChannelMatrixItems = 20;
inline constexpr int kChannelMatrixNameCapacity = 64;  // with the terminating zero

struct ChannelMatrixItem {
  std::int32_t index = 0;
  std::int32_t isDefault = 1;  // 1 until the item was read from a file
  std::array<char, kChannelMatrixNameCapacity> name{};
  std::array<double, 9> matrix{};  // row by row
};

struct ChannelMatrixSet {
  std::array<ChannelMatrixItem, kChannelMatrixItems> items{};
};

// Item i with index i, default flag 1, name "NoName" and the identity matrix.
ChannelMatrixSet ChannelMatrixSetDefault();

// Reads a channel-matrix file:
//   Version:<u>  Length:<u items, at most 20>  CurrCH:<u, below Length>
//   then per item i: Item:<i>  Name:<name>  Length:9  and nine Data:<double>, row by row,
// one field per CR LF line. Returns false, with the set reset to its defaults, unless Length
// items were read this way. A name longer than 63 characters is cut.
bool CalParseChannelMatrices(std::string_view text, ChannelMatrixSet& set);

}  // namespace orva
