#include "data/files/data_file_text.h"

#include <limits>
#include <optional>

#include "data/files/file_bytes.h"
#include "data/files/file_signature.h"
#include "data/files/reading_routines.h"
#include "data/files/workbook_import.h"

namespace orva {

DataFileText ReadDataFileText(const QString& path) {
  DataFileText read;
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    read.refusal.code = ReadRefusalCode::CannotRead;
    return read;
  }
  if (IsWorkbookFile(*bytes)) {
    WorkbookText sheet = ReadExcelAsText(path);
    if (!sheet.error.isEmpty()) {
      read.refusal.code = ReadRefusalCode::Workbook;
      return read;
    }
    read.text = std::move(sheet.text);
  } else {
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    NormalizeLineEnds(*bytes);
    read.text = std::move(*bytes);
  }
  // The line walk counts in int.
  if (read.text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    read.text.clear();
    read.refusal.code = ReadRefusalCode::TooLarge;
  }
  return read;
}

}  // namespace orva
