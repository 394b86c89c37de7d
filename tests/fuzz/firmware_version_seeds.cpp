// Seeds of the version target: versions as meters report them and lists publish them.
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = seeds.write("meter_and_list", "1.0.5.B12\n1.0.6.0\n1.0.10.0");
  written = seeds.write("missing_model", "1.2.3\n100\n0") && written;
  written = seeds.write("beyond_32_bits", "4294967296.0.0.1\n1.0.0.0\n0001.02.3.4.5") && written;
  return written ? 0 : 1;
}
