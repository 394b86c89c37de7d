#pragma once
// The text that the single-measurement and spectrum value readers parse, read once for both: the
// file's bytes with CR LF line ends and without a UTF-8 byte-order mark, or the tab-separated text
// of a workbook or UTF-16 text file.
#include <QString>
#include <string>

#include "data/files/read_refusal.h"

namespace orva {

struct DataFileText {
  std::string text;
  ReadRefusal refusal;  // why the file gives no text
};

DataFileText ReadDataFileText(const QString& path);

}  // namespace orva
