#pragma once
// The scratch file of a data-file target as the readers take it.
#include <QString>
#include <span>

#include "tests/fuzz/scratch_file.h"

namespace orva::fuzz {

// Writes the bytes to the process's scratch file of this name; its path, or an empty text when
// the bytes could not be written.
inline QString WriteScratch(const ScratchFile& file, std::span<const std::uint8_t> bytes) {
  if (!file.write(bytes)) return {};
  return QString::fromStdString(file.path().string());
}

}  // namespace orva::fuzz
