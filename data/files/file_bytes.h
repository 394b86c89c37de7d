#pragma once
// Whole-file reads and writes of the program's files. A save replaces the target whole or not at
// all (platform::ReplaceFileWhole).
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

// True only when the file at path now holds exactly these bytes; on false it is as it was.
bool SaveFileBytes(const QString& path, std::string_view bytes);

}  // namespace orva
