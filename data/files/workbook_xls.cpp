// The .xls back end, through FreeXL.
#include <freexl.h>

#include <QFile>
#include <memory>
#include <string>

#include "data/files/general_float_text.h"
#include "data/files/workbook_sheet.h"

namespace orva {
namespace {

struct FreeXlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};
using FreeXlHandle = std::unique_ptr<const void, FreeXlCloser>;

// A grid this large is a damaged dimension record, not a sheet of data.
constexpr unsigned long long kXlsCellLimit = 65536ULL * 256ULL;

std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return GeneralFloatText(cell.value.double_value, '.');
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
      return {};
  }
}

SheetCells Refused(const QString& why) { return SheetCells{{}, why}; }

}  // namespace

SheetCells ReadXlsSheet(const QString& path) {
  const void* raw = nullptr;
  const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
  FreeXlHandle handle(raw);
  if (opened != FREEXL_OK || !handle) return Refused(QStringLiteral("The workbook cannot be read (it is damaged or no workbook)."));
  unsigned int password = 0;
  if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED) {
    return Refused(QStringLiteral("The workbook is protected by a password."));
  }
  unsigned int sheets = 0;
  if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK) {
    return Refused(QStringLiteral("The workbook has no sheet."));
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK ||
      static_cast<unsigned long long>(rows) * columns > kXlsCellLimit) {
    return Refused(QStringLiteral("The workbook's sheet is damaged."));
  }
  SheetCells sheet;
  std::size_t textBytes = 0;
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(handle.get(), r, c, &cell) != FREEXL_OK) {
        return Refused(QStringLiteral("The workbook's sheet is damaged."));
      }
      std::string text = CellText(cell);
      textBytes += text.size();
      if (textBytes > kWorkbookPartLimit) return Refused(QStringLiteral("The workbook is too large."));
      if (!text.empty()) {
        sheet.cells.push_back({static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1), std::move(text)});
      }
    }
  }
  return sheet;
}

}  // namespace orva
