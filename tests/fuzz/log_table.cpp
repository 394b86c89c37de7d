// A log table file through its reader, each row evaluated again.
#include "data/files/log_table_file.h"
#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("log.xls");
  const QString path = fuzz::WriteScratch(file, std::span(data, size));
  if (path.isEmpty()) return 0;
  std::vector<std::unique_ptr<TLogTankQItem>> list;
  LoadLogTableFile(path, list);
  return 0;
}
