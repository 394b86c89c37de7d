#pragma once
// The input of the calibration target: a class byte, then changes to the simulated meters' set
// of that class, each a path byte, a little-endian 32-bit length and that many bytes (cut at
// the input's end). A path byte from 0x80 up removes the file instead and has no length.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "instrument/engine/calibration_load.h"
#include "instrument/sim/sim_calibration_files.h"

namespace orva::fuzz {

inline constexpr int kEngineClasses = 6;
inline constexpr std::uint8_t kRemoveFile = 0x80;

inline constexpr std::array<std::string_view, 12> kCalibrationPaths = {
    kCalWavPath,     kLinearPath,  kCalPointPath, kWaveLengthShiftPath,
    kStrayLightPath, kMatrixCPath, kMGainPath,    kSpdRatioPath,
    kSpdWlsPath,     kCm01Path,    kCm02Path,     kTempGainPath,
};

struct CalibrationInput {
  int engineClass = 0;
  CalibrationFiles files;
};

CalibrationInput ReadCalibrationInput(std::span<const std::uint8_t> input);

// One change that puts bytes at the path.
std::vector<std::uint8_t> CalibrationChange(std::uint8_t pathIndex, std::span<const std::uint8_t> bytes);

}  // namespace orva::fuzz
