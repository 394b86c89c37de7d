// A spectrum value file through its reader and the evaluation. The first byte chooses the unit
// code; the rest is the file.
#include "data/files/spectrum_value_file.h"

#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  if (size == 0) return 0;
  static const fuzz::ScratchFile file("spectrum.xls");
  const QString path = fuzz::WriteScratch(file, std::span(data + 1, size - 1));
  if (path.isEmpty()) return 0;
  if (const auto result = ColourResultCreate()) LoadSpectrumFile(path, *result, 0, data[0] % 3);
  return 0;
}
