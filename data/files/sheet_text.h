#pragma once
// The text of a sheet: what every workbook back end yields, joined into the tab-separated text
// the data-file readers parse.
#include <cstdint>
#include <string>
#include <vector>

namespace orva {

// One cell's displayed text (UTF-8) at its 1-based row and column.
struct SheetCell {
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::string text;
};

struct SheetText {
  std::string text;     // UTF-8; every row ended by CR LF
  bool complete = false;  // the whole sheet fitted the capacity
  // The completeness part (2 whole, 0 cut short) plus the header part (+1 when A1 is "Model Name"
  // and A2 "Serial Number", -1 otherwise).
  std::int32_t code = 0;
};

// Rows 1 to the last row holding a non-empty cell, columns 1 to the last such column, wherever
// the cells begin. Within a row each non-empty cell's text, followed by a TAB unless it stands in
// the last column; an empty cell adds nothing. CR LF after every row. The text stops at a cell
// boundary when the next piece would take it past the capacity. Of two cells at one place the
// first one given counts.
SheetText JoinSheetText(std::vector<SheetCell> cells, std::size_t capacity);

}  // namespace orva
