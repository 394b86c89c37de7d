// Seeds of the transmittance file target: the writer's tables over the meters' ranges, each end
// the reader knows, with both decimal separators.
#include <vector>

#include "data/files/transmit_table_file.h"
#include "instrument/sim/sim_light_source.h"
#include "tests/fuzz/data_file_entries.h"
#include "tests/fuzz/seed_folder.h"

namespace {

bool WriteTable(const orva::fuzz::SeedFolder& seeds, const char* name, int start, int end,
                orva::NumberSeparators separators) {
  const orva::SimLightSource reference = orva::SimPlanckianLamp(2856, 1.0);
  const orva::SimLightSource sample = orva::SimWhiteLed(1.0);
  std::vector<float> a, b, ratio;
  for (int nm = start; nm <= end; ++nm) {
    a.push_back(static_cast<float>(reference.at(nm)));
    b.push_back(static_cast<float>(sample.at(nm)));
    ratio.push_back(a.back() > 0 ? b.back() / a.back() : 0.0f);
  }
  return orva::SaveTransmitFile(orva::fuzz::SeedPath(seeds.path(name)), a, b, ratio, u"filter memo", start,
                                end, separators);
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = WriteTable(seeds, "visible", 380, 780, {});
  written = WriteTable(seeds, "ultraviolet_comma", 360, 760, {',', '.'}) && written;
  written = WriteTable(seeds, "wide", 350, 800, {}) && written;
  written = WriteTable(seeds, "visible_only", 400, 700, {}) && written;
  written = WriteTable(seeds, "widest", 360, 830, {}) && written;
  return written ? 0 : 1;
}
