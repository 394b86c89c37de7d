#include "data/files/workbook_import.h"

#include <QFile>

#include "data/files/workbook_sheet.h"

namespace orva {

WorkbookText ReadExcelAsText(const QString& path, std::size_t capacity) {
  WorkbookText result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("The file cannot be opened.");
    return result;
  }
  const QByteArray head = file.read(3);
  file.close();
  SheetCells sheet;
  if (head.startsWith("\xD0\xCF\x11")) {
    sheet = ReadXlsSheet(path);
  } else if (head.startsWith("\x50\x4B\x03")) {
    sheet = ReadXlsxSheet(path);
  } else if (head.startsWith("\xFF\xFE")) {
    sheet = ReadUtf16Sheet(path);
  } else {
    sheet.error = QStringLiteral("The file is no workbook.");
  }
  if (!sheet.error.isEmpty()) {
    result.error = sheet.error;
    return result;
  }
  static_cast<SheetText&>(result) = JoinSheetText(std::move(sheet.cells), capacity);
  if (!result.complete) result.error = QStringLiteral("The workbook holds more text than a data file can.");
  return result;
}

}  // namespace orva
