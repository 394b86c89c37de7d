// A spectrum text file through the import, the full evaluation and every value code. The first
// byte chooses the unit code; the rest is the file.
#include <span>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/result_value.h"
#include "instrument/colour/spectrum_text_import.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  if (size == 0) return 0;
  static const fuzz::ScratchFile file("spectrum.txt");
  if (!file.write(std::span(data + 1, size - 1))) return 0;

  const auto record = ColourResultCreate();
  if (SpecImportText(file.path().u16string(), *record, 0, data[0] % 3) != 0) return 0;
  ColourResultEvaluate(*record);
  volatile float sink = 0;
  for (unsigned code = 0x7FFF; code <= 0x8045; ++code)
    sink = sink + ColourResultValue(static_cast<ResultValueCode>(code), *record);
  return 0;
}
