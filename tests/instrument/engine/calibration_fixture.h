#pragma once
// What the engine's tests add to the simulated meters' calibration files: broken variants of a
// set, a file source that answers from memory, and an engine with a meter's geometry.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "instrument/engine/calibration_file_source.h"
#include "instrument/engine/measure_engine.h"
#include "instrument/sim/sim_calibration_files.h"

namespace orva::fixtures {

using Bytes = CalibrationFileBytes;

// Header offsets of spdratio.txt and spdwls.txt.
inline constexpr std::size_t kVersionTag = 0;
inline constexpr std::size_t kVersionValue = 4;
inline constexpr std::size_t kRecordTag = 16;
inline constexpr std::size_t kRecordValue = 20;
inline constexpr std::size_t kItemsTag = 24;
inline constexpr std::size_t kItemsValue = 28;

// Broken variants.
void WriteU32(Bytes& bytes, std::size_t offset, std::uint32_t value);
void RemoveFile(CalibrationFiles& files, std::string_view path);
void ClearTag(CalibrationFiles& files, std::string_view path, std::size_t tagOffset);
void ShortenByOneByte(CalibrationFiles& files, std::string_view path);
void AppendByte(CalibrationFiles& files, std::string_view path);

// Answers from a set of files in memory and notes every path it was asked to read.
class MemoryFileSource : public CalibrationFileSource {
 public:
  explicit MemoryFileSource(CalibrationFiles files) : files_(std::move(files)) {}
  bool exists(std::string_view path) override;
  std::optional<Bytes> read(std::string_view path) override;

  CalibrationFiles& files() { return files_; }
  const std::set<std::string, std::less<>>& readPaths() const { return readPaths_; }

 private:
  CalibrationFiles files_;
  std::set<std::string, std::less<>> readPaths_;
};

// An engine on the heap with the meter's geometry and class as the device layer sets them.
std::unique_ptr<MeasureEngine> MakeEngine(int engineClass, int pixelCount = 1024, int startWavelength = 380,
                                          int endWavelength = 780);

}  // namespace orva::fixtures
