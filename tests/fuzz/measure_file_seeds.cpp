// Seeds of the single-measurement file target: the writer's files of simulated lights on several
// models' ranges with both decimal separators, and the measurement workbooks of the tests.
#include <QFile>

#include "data/files/measure_file.h"
#include "tests/fuzz/data_file_entries.h"
#include "tests/fuzz/fixture_seeds.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  struct Seed {
    const char* name;
    SimLightSource light;
    const char16_t* model;
    int start, end;
    NumberSeparators separators;
  };
  const Seed list[] = {
      {"lamp_orva_one", SimPlanckianLamp(2856, 1.0), u"ORVA ONE", 380, 780, {}},
      {"led_supreme_comma", SimWhiteLed(250.0), u"TZ840A SUPREME", 360, 760, {',', '.'}},
      {"grow_light_wide", SimHorticulturalLed(3.0), u"TZ970G", 350, 780, {}},
  };
  bool written = true;
  for (const Seed& seed : list) {
    const auto entry = fuzz::SeedEntry<TSPTankQItem>(seed.light, seed.model, seed.start, seed.end);
    written =
        entry && SaveMeasureFile(fuzz::SeedPath(seeds.path(seed.name)), *entry, seed.separators) && written;
  }
  for (const char* fixture : {"measure.xls", "measure.xlsx", "measure_utf16.txt", "measure_quoted_utf16.txt"})
    written = fuzz::CopyWorkbookFixture(seeds, fixture) && written;
  return written ? 0 : 1;
}
