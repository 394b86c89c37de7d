#include "data/files/workbook_import.h"

#include <QFile>

#include "data/files/workbook_sheet.h"

namespace orva {

SheetCells ReadWorkbookCells(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return SheetCells{{}, QStringLiteral("The file cannot be opened.")};
  const QByteArray head = file.read(3);
  file.close();
  if (head.startsWith("\xD0\xCF\x11")) return ReadXlsSheet(path);
  if (head.startsWith("\x50\x4B\x03")) return ReadXlsxSheet(path);
  if (head.startsWith("\xFF\xFE")) return ReadUtf16Sheet(path);
  return SheetCells{{}, QStringLiteral("The file is no workbook.")};
}

WorkbookText ReadExcelAsText(const QString& path, std::size_t capacity) {
  WorkbookText result;
  SheetCells sheet = ReadWorkbookCells(path);
  if (!sheet.error.isEmpty()) {
    result.error = sheet.error;
    return result;
  }
  static_cast<SheetText&>(result) = JoinSheetText(std::move(sheet.cells), capacity);
  if (!result.complete) result.error = QStringLiteral("The workbook holds more text than a data file can.");
  return result;
}

}  // namespace orva
