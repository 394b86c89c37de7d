// A bin file through the reader, then what the writer makes of the read set through the reader
// again: the second read must hold the same bins and ellipses, and writing it must give the same
// text, or a save and reload would lose or change records.
#include "data/bins/bin_file.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  const BinFileContent read = ParseBinFile(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = FormatBinFile(read.title, read.bins, read.ellipses);
  const BinFileContent again = ParseBinFile(written);
  if (!again.complete || again.bins.size() != read.bins.size() ||
      again.ellipses.size() != read.ellipses.size())
    std::abort();
  if (FormatBinFile(again.title, again.bins, again.ellipses) != written) std::abort();
  return 0;
}
