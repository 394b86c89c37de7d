// A bin file through the reader, then what the writer makes of the read set through the reader
// again.
#include "data/bins/bin_file.h"

#include <string_view>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  const BinFileContent read = ParseBinFile(std::string_view(reinterpret_cast<const char*>(data), size));
  ParseBinFile(FormatBinFile(read.title, read.bins, read.ellipses));
  return 0;
}
