// Seeds of the calibration target: the simulated set of every class as it is, and each of
// its files given again in full, which leaves the set as it was but shows the fuzzer each
// file's layout.
#include <string>

#include "tests/fuzz/calibration_input.h"
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = true;
  for (int engineClass = 0; engineClass < fuzz::kEngineClasses; ++engineClass) {
    const std::string prefix = "class" + std::to_string(engineClass);
    const std::uint8_t classByte[] = {static_cast<std::uint8_t>(engineClass)};
    written = seeds.write(prefix, classByte) && written;
    const CalibrationFiles set = BuildCalibrationFiles(DefaultCalibrationModel(engineClass));
    for (std::size_t i = 0; i < fuzz::kCalibrationPaths.size(); ++i) {
      const auto file = set.find(fuzz::kCalibrationPaths[i]);
      if (file == set.end()) continue;
      std::vector<std::uint8_t> input(classByte, classByte + 1);
      const auto change = fuzz::CalibrationChange(static_cast<std::uint8_t>(i), file->second);
      input.insert(input.end(), change.begin(), change.end());
      written = seeds.write(prefix + "_file" + std::to_string(i), input) && written;
    }
  }
  return written ? 0 : 1;
}
