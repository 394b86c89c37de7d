/*
 * Makes damaged calibration sets by editing bytes in a map of files, and serves such a map to the
 * loader in place of a disk. The edits change the map they are given, so applying them to a
 * source's own files alters what its next load sees.
 */
#include "tests/instrument/engine/calibration_fixture.h"

namespace orva::fixtures {

void WriteU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  // Low byte first: 300 is stored as 2C 01 00 00. at() throws if the offset runs past the end.
  for (int k = 0; k < 4; ++k) bytes.at(offset + k) = static_cast<std::uint8_t>(value >> (8 * k));
}

void RemoveFile(CalibrationFiles& files, std::string_view path) {
  if (const auto file = files.find(path); file != files.end()) files.erase(file);
}

void ClearTag(CalibrationFiles& files, std::string_view path, std::size_t tagOffset) {
  // The path must be in the set, because the iterator is used without a test for end().
  Bytes& bytes = files.find(path)->second;
  for (int k = 0; k < 4; ++k) bytes.at(tagOffset + k) = 0;
}

void ShortenByOneByte(CalibrationFiles& files, std::string_view path) { files.find(path)->second.pop_back(); }

void AppendByte(CalibrationFiles& files, std::string_view path) { files.find(path)->second.push_back(' '); }

bool MemoryFileSource::exists(std::string_view path) { return files_.find(path) != files_.end(); }

std::optional<Bytes> MemoryFileSource::read(std::string_view path) {
  // Noted before the lookup, so a missing file is listed too.
  readPaths_.emplace(path);
  const auto file = files_.find(path);
  if (file == files_.end()) return std::nullopt;
  return file->second;
}

std::unique_ptr<MeasureEngine> MakeEngine(int engineClass, int pixelCount, int startWavelength,
                                          int endWavelength) {
  auto engine = std::make_unique<MeasureEngine>();
  engine->engineClass = engineClass;
  engine->microsecond = engineClass == 4 || engineClass == 5;
  engine->pixelCount = static_cast<std::int16_t>(pixelCount);
  engine->firstPixel = 0;
  engine->lastPixel = static_cast<std::int16_t>(pixelCount - 1);
  engine->startWavelength = startWavelength;
  engine->endWavelength = endWavelength;
  return engine;
}

}  // namespace orva::fixtures
