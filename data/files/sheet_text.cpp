/*
 * Joins loose cells into one text by sorting them by row and column and then walking them once,
 * row by row. Empty, misplaced and repeated cells are removed first, so both the extent and the
 * header test see only cells that count. Writing ends at the first piece that would exceed the
 * capacity, and the sheet is then marked incomplete.
 */
#include "data/files/sheet_text.h"

#include <algorithm>
#include <string_view>

namespace orva {
namespace {

std::string_view CellAt(const std::vector<SheetCell>& sorted, std::int32_t row, std::int32_t column) {
  // The binary search needs the cells in row and column order, so JoinSheetText calls this only
  // after sorting.
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), std::pair{row, column},
                                   [](const SheetCell& cell, const std::pair<std::int32_t, std::int32_t>& place) {
                                     return std::pair{cell.row, cell.column} < place;
                                   });
  if (at == sorted.end() || at->row != row || at->column != column) return {};
  return at->text;
}

}  // namespace

SheetText JoinSheetText(std::vector<SheetCell> cells, std::size_t capacity) {
  std::erase_if(cells, [](const SheetCell& cell) { return cell.text.empty() || cell.row < 1 || cell.column < 1; });
  // Stability keeps cells of one place in the order given, so std::unique leaves the first of
  // them.
  std::stable_sort(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) {
    return std::pair{a.row, a.column} < std::pair{b.row, b.column};
  });
  cells.erase(std::unique(cells.begin(), cells.end(),
                          [](const SheetCell& a, const SheetCell& b) { return a.row == b.row && a.column == b.column; }),
              cells.end());

  SheetText sheet;
  const bool header = CellAt(cells, 1, 1) == "Model Name" && CellAt(cells, 2, 1) == "Serial Number";
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  for (const SheetCell& cell : cells) {
    rows = std::max(rows, cell.row);
    columns = std::max(columns, cell.column);
  }

  sheet.complete = true;
  auto append = [&](std::string_view piece) {
    if (sheet.text.size() + piece.size() > capacity) {
      sheet.complete = false;
      return false;
    }
    sheet.text.append(piece);
    return true;
  };
  auto next = cells.begin();
  for (std::int32_t row = 1; row <= rows && sheet.complete; ++row) {
    for (; next != cells.end() && next->row == row; ++next) {
      if (!append(next->text)) break;
      if (next->column < columns && !append("\t")) break;
    }
    if (sheet.complete) append("\r\n");
  }
  // 3 means whole with the header, -1 cut short without it, and 1 either of the two mixed cases.
  sheet.code = (sheet.complete ? 2 : 0) + (header ? 1 : -1);
  return sheet;
}

}  // namespace orva
