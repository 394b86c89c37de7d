#pragma once
// The workbook route of the data-file readers: a workbook (.xls or .xlsx) or a UTF-16 text file
// turned into the tab-separated text of its first sheet.
#include <QString>
#include <cstdint>
#include <string>

#include "data/files/sheet_text.h"
#include "data/files/workbook_sheet.h"

namespace orva {

// No data file the route serves comes near this much text; a sheet that would is refused.
inline constexpr std::size_t kWorkbookTextLimit = std::size_t{16} << 20;

struct WorkbookText : SheetText {
  QString error;  // why the file could not be read; empty when it was
};

// The text of the first sheet of the file at path, chosen by the file's first bytes, joined by
// JoinSheetText with the capacity. A file that cannot be read gives an error and code 0. The
// readers take only complete text.
WorkbookText ReadExcelAsText(const QString& path, std::size_t capacity = kWorkbookTextLimit);

// The cells of the first sheet at their places, for a reader that must see empty cells where they
// stand; chosen by the file's first bytes as above.
SheetCells ReadWorkbookCells(const QString& path);

}  // namespace orva
