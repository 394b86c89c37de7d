// Seeds of the number-text target: what users type into the gain, log and exposure boxes.
#include <string>

#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  const char* const typed[] = {"1.25", "0,8", "-3", "1.5E-3", "100 ms", "1000 us", "30 sec", "2 day", "12a5", "-"};
  bool written = true;
  int n = 0;
  for (const char* text : typed) written = seeds.write("typed" + std::to_string(n++), text) && written;
  return written ? 0 : 1;
}
