#pragma once
// Whole-file reads and writes of the data files. A save writes a temporary file beside the target
// and renames it over the target only once it is complete, so a failed save keeps the old file;
// it first removes what earlier saves of the target left when they were killed (RemoveSaveLeftovers).
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/large_buffer.h"

namespace orva {

// Larger files are refused: no data file of the program comes near this size.
inline constexpr qint64 kDataFileSizeLimit = qint64{1} << 30;

// The whole file; none when it cannot be opened or read, or is larger than the limit.
std::optional<std::string> ReadFileBytes(const QString& path);

// The same for files that may be large: the bytes are not zeroed before they are read.
std::optional<platform::LargeBuffer> ReadFileBuffer(const QString& path);

// True only when the file at path holds exactly these bytes.
bool SaveFileBytes(const QString& path, std::string_view bytes);

}  // namespace orva
