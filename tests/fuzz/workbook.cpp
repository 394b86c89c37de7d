// A file through the workbook route (compound-document and ZIP workbooks, UTF-16 text), whole
// and with a capacity that the text outgrows.
#include "data/files/workbook_import.h"
#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("workbook.xls");
  const QString path = fuzz::WriteScratch(file, std::span(data, size));
  if (path.isEmpty()) return 0;
  ReadExcelAsText(path);
  ReadExcelAsText(path, 64);
  return 0;
}
