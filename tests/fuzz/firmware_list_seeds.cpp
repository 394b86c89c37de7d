// Seeds of the version-list target: lists as the maker publishes them.
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = seeds.write("published", "[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\nTZ840C=1.1.7.0\r\n");
  written = seeds.write("commented",
                        "\xEF\xBB\xBF; latest\n[FIRMWARE_ORVA]\n# models\nORVA ONE = 1.0.6.0\n\n[OTHER]\nK=2.0.0.1\n") &&
            written;
  return written ? 0 : 1;
}
