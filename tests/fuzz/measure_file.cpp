// A single-measurement data file through the header test and both readers, each evaluating the
// spectrum it found.
#include "data/files/measure_file.h"

#include <string_view>

#include "data/queues/queue_entry.h"
#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("measure.xls");
  IsMeasureFileHeader(std::string_view(reinterpret_cast<const char*>(data), size));
  const QString path = fuzz::WriteScratch(file, std::span(data, size));
  if (path.isEmpty()) return 0;
  if (const auto entry = NewQueueEntry<TSPTankQItem>()) LoadMeasureFile(path, *entry, 0);
  if (const auto entry = NewQueueEntry<TBinTankQItem>()) LoadMeasureFileForBin(path, *entry, 0);
  return 0;
}
