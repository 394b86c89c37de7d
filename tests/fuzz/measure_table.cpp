// A measurement table file through both of its readers, each row evaluated again; what the first
// reader takes is saved, read and saved again, and must come back as it was: every row with its
// texts, its range and its spectrum to the six decimals of the file.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "data/files/measure_table_file.h"
#include "tests/fuzz/data_file_path.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using List = std::vector<std::unique_ptr<orva::TSPTankQItem>>;

// A written table read back: the rows of the list it was written from, or none when the file
// could not be written.
std::optional<List> SavedAndRead(const List& list, const QString& path) {
  if (!orva::SaveMeasureTable(path, list, {})) return std::nullopt;
  List read;
  if (!orva::LoadTableFile(path, read) || read.size() != list.size()) std::abort();
  for (auto& entry : read) entry->flags = 1;
  return read;
}

void ExpectSameRow(const orva::TSPTankQItem& a, const orva::TSPTankQItem& b) {
  if (a.model.text() != b.model.text() || a.serial.text() != b.serial.text() || a.memo.text() != b.memo.text() ||
      a.timeText.text() != b.timeText.text() || a.extendedModel != b.extendedModel ||
      a.result->microsecondExposure != b.result->microsecondExposure ||
      a.result->mainSpectrum->count != b.result->mainSpectrum->count)
    std::abort();
  if (a.result->mainSpectrum->count == 0) return;
  const orva::SpectrumRecord& x = *a.result->mainSpectrum;
  const orva::SpectrumRecord& y = *b.result->mainSpectrum;
  if (x.start != y.start || x.end != y.end || x.count != y.count) std::abort();
  for (int i = 0; i < orva::SpectrumPointCount(x); ++i) {
    const double u = static_cast<double>(x.values[i]) * a.result->peakValue;
    const double v = static_cast<double>(y.values[i]) * b.result->peakValue;
    if (!(std::fabs(u - v) <= 1e-6 + 1e-5 * std::fabs(u))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("table.xls");
  static const fuzz::ScratchFile again("again.xls");
  const QString path = fuzz::WriteScratch(file, std::span(data, size));
  if (path.isEmpty()) return 0;
  List list;
  LoadTableFile(path, list);
  List variant;
  LoadTableFileNoUv(path, variant);

  // The rows as the program writes them, then once more: from the first save on nothing moves.
  for (auto& entry : list) entry->flags = 1;
  if (list.empty()) return 0;
  const QString againPath = QString::fromStdString(again.path().string());
  const std::optional<List> first = SavedAndRead(list, againPath);
  if (!first) return 0;
  const std::optional<List> second = SavedAndRead(*first, againPath);
  if (!second) return 0;
  for (std::size_t i = 0; i < first->size(); ++i) ExpectSameRow(*(*first)[i], *(*second)[i]);
  return 0;
}
