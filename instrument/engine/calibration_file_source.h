#pragma once
// Where the engine's calibration files come from: the meter's file store. The device layer
// answers over its file-store commands; tests answer from memory.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orva {

class CalibrationFileSource {
 public:
  virtual ~CalibrationFileSource() = default;

  // Whether the file store can open the file, without reading it. Paths are the full names on
  // the meter, such as "/SYS1/CALWAV.CFG".
  virtual bool exists(std::string_view path) = 0;

  // The whole file, or nothing when the file store cannot give it (missing, unreadable, the
  // meter not answering). An empty file is given as no bytes.
  virtual std::optional<std::vector<std::uint8_t>> read(std::string_view path) = 0;
};

}  // namespace orva
