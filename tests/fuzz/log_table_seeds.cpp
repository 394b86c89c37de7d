// Seeds of the log table target: the writer's logs with and without spectra, and a log grown row
// by row as a logging run appends it.
#include <QFile>
#include <memory>
#include <vector>

#include "data/files/log_table_file.h"
#include "tests/fuzz/data_file_entries.h"
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  std::vector<std::unique_ptr<TLogTankQItem>> list;
  list.push_back(fuzz::SeedEntry<TLogTankQItem>(SimPlanckianLamp(2856, 1.0), u"ORVA ONE", 380, 780));
  list.push_back(fuzz::SeedEntry<TLogTankQItem>(SimWhiteLed(250.0), u"TZ840C", 380, 780));
  list.push_back(fuzz::SeedEntry<TLogTankQItem>(SimHorticulturalLed(9.0), u"QEX470", 400, 700));
  for (const auto& entry : list)
    if (!entry) return 1;

  bool written = CreateLogFile(fuzz::SeedPath(seeds.path("no_spectra")), list, 0, {});
  written = CreateLogFile(fuzz::SeedPath(seeds.path("spectra_comma")), list, 1, {',', '.'}) && written;
  QFile appended(fuzz::SeedPath(seeds.path("appended")));
  written = appended.open(QIODevice::ReadWrite | QIODevice::Truncate) && written;
  written =
      AppendLogFile(*list[0], appended, true, {}) && AppendLogFile(*list[0], appended, false, {}) && written;
  return written ? 0 : 1;
}
