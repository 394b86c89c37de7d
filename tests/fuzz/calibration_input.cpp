#include "tests/fuzz/calibration_input.h"

#include <algorithm>
#include <optional>
#include <string>

namespace orva::fuzz {
namespace {

// The simulated set of each class, made once: building it is most of an input's time.
const CalibrationFiles& SimulatedSet(int engineClass) {
  static std::array<std::optional<CalibrationFiles>, kEngineClasses> sets;
  auto& set = sets[static_cast<std::size_t>(engineClass)];
  if (!set) set = BuildCalibrationFiles(DefaultCalibrationModel(engineClass));
  return *set;
}

}  // namespace

CalibrationInput ReadCalibrationInput(std::span<const std::uint8_t> input) {
  CalibrationInput read;
  if (input.empty()) return read;
  read.engineClass = input[0] % kEngineClasses;
  read.files = SimulatedSet(read.engineClass);
  input = input.subspan(1);
  while (!input.empty()) {
    const std::uint8_t pathByte = input[0];
    const std::string path(kCalibrationPaths[(pathByte & 0x7F) % kCalibrationPaths.size()]);
    input = input.subspan(1);
    if (pathByte >= kRemoveFile) {
      read.files.erase(path);
      continue;
    }
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4 && i < input.size(); ++i) length |= std::uint32_t{input[i]} << (8 * i);
    input = input.subspan(std::min<std::size_t>(4, input.size()));
    const std::size_t taken = std::min<std::size_t>(length, input.size());
    read.files[path] =
        CalibrationFileBytes(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(taken));
    input = input.subspan(taken);
  }
  return read;
}

std::vector<std::uint8_t> CalibrationChange(std::uint8_t pathIndex, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> change{pathIndex};
  const auto length = static_cast<std::uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) change.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  change.insert(change.end(), bytes.begin(), bytes.end());
  return change;
}

}  // namespace orva::fuzz
