// A transmittance table file through its reader.
#include <memory>

#include "data/files/transmit_table_file.h"
#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("transmit.xls");
  const QString path = fuzz::WriteScratch(file, std::span(data, size));
  if (path.isEmpty()) return 0;
  const auto table = std::make_unique<TransmitTable>();
  LoadTransmitFile(path, *table);
  return 0;
}
