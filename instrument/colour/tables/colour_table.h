#pragma once
// A published colour table compiled in from its CSV: one key per row (a wavelength in nm,
// or a reciprocal temperature in mired), one or more value columns.
#include <cstddef>
#include <limits>
#include <string_view>

namespace orva::tables {

// An empty cell of the CSV: the publication gives no value there.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

struct ColourTable {
  const char* name;
  int rows;
  int columns;
  const char* const* columnNames;
  const double* keys;
  const double* values;  // row-major, rows × columns

  constexpr double key(int row) const { return keys[row]; }
  constexpr double at(int row, int column) const { return values[static_cast<std::size_t>(row) * columns + column]; }
  constexpr double firstKey() const { return keys[0]; }
  constexpr double lastKey() const { return keys[rows - 1]; }
  // Index of the column with this header, or -1.
  constexpr int column(std::string_view header) const {
    for (int c = 0; c < columns; ++c)
      if (header == columnNames[c]) return c;
    return -1;
  }
  // Row whose key equals the given key exactly, or -1.
  constexpr int rowOf(double k) const {
    for (int r = 0; r < rows; ++r)
      if (keys[r] == k) return r;
    return -1;
  }
};

}  // namespace orva::tables
