// Seeds of the measurement table target: the writer's tables of one and of several models (every
// model's range, one no model table knows), with both decimal separators, and the variant whose
// rows begin with an ID column.
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/measure_table_file.h"
#include "tests/fuzz/data_file_entries.h"
#include "tests/fuzz/seed_folder.h"

namespace {

// The table with an empty title and a row number before every line.
std::string WithIdColumn(const std::string& table) {
  std::string out;
  int row = 0;
  for (std::size_t begin = 0; begin < table.size();) {
    const std::size_t end = table.find("\r\n", begin);
    const std::size_t next = end == std::string::npos ? table.size() : end + 2;
    out += (row == 0 ? std::string() : std::to_string(row)) + "\t" + table.substr(begin, next - begin);
    ++row;
    begin = next;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  std::vector<std::unique_ptr<TSPTankQItem>> mixed;
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimPlanckianLamp(2856, 1.0), u"ORVA ONE", 380, 780));
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimWhiteLed(250.0), u"TZ840A", 360, 760));
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimHorticulturalLed(3.0), u"TZ840C", 350, 780));
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimWhiteLed(40.0), u"KW-7294", 360, 830));
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimHorticulturalLed(9.0), u"QEX470", 400, 700));
  mixed.push_back(fuzz::SeedEntry<TSPTankQItem>(SimPlanckianLamp(3000, 2.0), u"SPD", 300, 900));
  std::vector<std::unique_ptr<TSPTankQItem>> single;
  single.push_back(fuzz::SeedEntry<TSPTankQItem>(SimWhiteLed(80.0), u"TZ840C", 380, 780, 5));
  for (auto* list : {&mixed, &single})
    for (const auto& entry : *list)
      if (!entry) return 1;
  for (const auto& entry : mixed) entry->flags = 1;
  single.front()->flags = 1;

  bool written = SaveMeasureTable(fuzz::SeedPath(seeds.path("mixed")), mixed, {});
  written = SaveMeasureTable(fuzz::SeedPath(seeds.path("single_comma")), single, {',', '.'}) && written;
  const auto table = ReadFileBytes(fuzz::SeedPath(seeds.path("single_comma")));
  written = table && seeds.write("id_column", WithIdColumn(*table)) && written;
  return written ? 0 : 1;
}
