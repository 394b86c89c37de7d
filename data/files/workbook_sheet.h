#pragma once
// The back ends of the workbook route: each reads the first sheet of one kind of file into its
// cells' displayed texts, or says why it cannot.
#include <QString>
#include <vector>

#include "data/files/sheet_text.h"

namespace orva {

struct SheetCells {
  std::vector<SheetCell> cells;
  QString error;  // empty when the sheet was read
};

// Compressed and decompressed parts of a workbook larger than this are refused.
inline constexpr std::size_t kWorkbookPartLimit = std::size_t{64} << 20;

// An .xls workbook (compound document).
SheetCells ReadXlsSheet(const QString& path);
// An .xlsx workbook (ZIP archive of XML parts).
SheetCells ReadXlsxSheet(const QString& path);
// UTF-16LE text with its byte-order mark, split into rows at line ends and cells at TABs as a
// spreadsheet application opens it.
SheetCells ReadUtf16Sheet(const QString& path);

}  // namespace orva
