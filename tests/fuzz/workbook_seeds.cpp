// Seeds of the workbook target: the workbooks of the tests (compound document and ZIP, whole,
// offset and damaged) and a UTF-16 table from the transmittance writer.
#include <vector>

#include "data/files/transmit_table_file.h"
#include "tests/fuzz/data_file_entries.h"
#include "tests/fuzz/fixture_seeds.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = true;
  for (const char* fixture : {"measure.xls", "measure.xlsx", "measure_utf16.txt", "measure_quoted_utf16.txt",
                              "offset.xls", "offset.xlsx", "damaged.xls", "damaged.xlsx"})
    written = fuzz::CopyWorkbookFixture(seeds, fixture) && written;
  const std::vector<float> row(401, 0.5f);
  written =
      SaveTransmitFile(fuzz::SeedPath(seeds.path("utf16_table")), row, row, row, u"memo", 380, 780, {}) &&
      written;
  return written ? 0 : 1;
}
