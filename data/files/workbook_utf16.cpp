// The UTF-16 text back end: the text split as a spreadsheet application opens tab-separated text,
// quoted cells included.
#include <QStringDecoder>

#include "data/files/file_bytes.h"
#include "data/files/workbook_sheet.h"

namespace orva {

SheetCells ReadUtf16Sheet(const QString& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return SheetCells{{}, QStringLiteral("The file cannot be read.")};
  if (!bytes->starts_with("\xFF\xFE") || bytes->size() > kWorkbookPartLimit) {
    return SheetCells{{}, QStringLiteral("The file is no UTF-16 text or is too large.")};
  }
  QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
  const QString text = utf16.decode(QByteArrayView(bytes->data() + 2, static_cast<qsizetype>(bytes->size() - 2)));

  SheetCells sheet;
  std::int32_t row = 1;
  std::int32_t column = 1;
  QString cell;
  auto endCell = [&] {
    if (!cell.isEmpty()) sheet.cells.push_back({row, column, cell.toStdString()});
    cell.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"' && cell.isEmpty()) {
      // A quoted cell, as a spreadsheet writes one: TABs and line ends inside it are its own, and
      // a doubled quote is one quote.
      for (++i; i < text.size(); ++i) {
        if (text[i] != u'"') {
          cell.append(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
          cell.append(u'"');
          ++i;
        } else {
          break;
        }
      }
    } else if (c == u'\t') {
      endCell();
      ++column;
    } else if (c == u'\r' || c == u'\n') {
      endCell();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      ++row;
      column = 1;
    } else {
      cell.append(c);
    }
  }
  endCell();
  return sheet;
}

}  // namespace orva
