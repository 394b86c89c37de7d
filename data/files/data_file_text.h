#pragma once
// The text that the single-measurement and spectrum value readers parse, read once for both: the
// file's bytes with CR LF line ends, or the tab-separated text of a workbook or UTF-16 text file.
#include <QString>
#include <string>

namespace orva {

struct DataFileText {
  std::string text;
  QString error;  // why the file gives no text; empty when it does
};

DataFileText ReadDataFileText(const QString& path);

}  // namespace orva
