// A bin file made ready for a meter: its commas turned into points, then the window checks of its
// bins and of its ellipses' step rings (the first byte sets how many rings).
#include <algorithm>
#include <string>

#include "data/bins/device_bin_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  if (size == 0) return 0;
  const int steps = data[0] % 4;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  IsBinFileHeaderText(text);
  std::replace(text.begin(), text.end(), ',', '.');
  CheckDeviceBinText(text, steps);
  return 0;
}
