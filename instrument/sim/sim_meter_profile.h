#pragma once
// What a simulated meter says about itself (its descriptor and information block) and what it
// keeps across power cycles (settings written by the host, files in its file store).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orva {

// The identity fields of the descriptor and the information block.
struct SimIdentity {
  // Classes 4 and 5 count integration time in microseconds.
  std::int32_t engineClass = 4;
  float startWavelength = 350;
  float endWavelength = 780;
  float spectrumPoints = 431;
  // Hardware version "1.<first>.<second>" with two revision letters, as offsets from 'A'.
  std::uint8_t hardwareFirst = 3;
  std::uint8_t hardwareSecond = 5;
  std::uint16_t revision1 = 1;
  std::uint16_t revision2 = 1;
  std::uint8_t firmwareMajor = 2;
  std::uint8_t firmwareMinor = 1;
  std::uint8_t firmwareBuild = 0;
  // 0 for a release.
  std::uint8_t firmwareBeta = 0;
};

inline constexpr std::uint32_t kSimMatrixSlots = 20;

struct SimMatrixSlot {
  std::string name;
  std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Settings the meter keeps in its own memory.
struct SimStoredSettings {
  // X, Y and Z gains and the spectrum gain.
  std::array<float, 4> userGains{1.0f, 1.0f, 1.0f, 1.0f};
  std::uint32_t maxIntegration = 5000000;
  std::array<SimMatrixSlot, kSimMatrixSlots> matrixSlots{};
  std::uint32_t activeMatrixSlot = 0;
  // 0 fast, 1 normal.
  std::uint32_t exposureMode = 0;
  // The clock words as the host last set them.
  std::array<std::int32_t, 10> clock{};
};

using SimFileBytes = std::vector<std::uint8_t>;

// The file store: named files, and names whose contents were erased (the store opens them but
// reports them as not there).
struct SimStoredFiles {
  // The "/SYS1/" calibration set of the meter's class, built when the store is first used.
  bool calibrationSet = true;
  std::map<std::string, std::optional<SimFileBytes>> extra;
  // The most bytes one data command may carry.
  std::uint32_t largestChunk = 1024;
};

}  // namespace orva
