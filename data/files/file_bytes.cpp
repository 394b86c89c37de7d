#include "data/files/file_bytes.h"

#include <QFile>
#include <new>

#include "platform/whole_file.h"

namespace orva {
namespace {

// The size of an opened file within the limit; none for a larger or unsized one.
std::optional<std::size_t> LimitedSize(const QFile& file) {
  const qint64 size = file.size();
  if (size < 0 || size > kDataFileSizeLimit) return std::nullopt;
  return static_cast<std::size_t>(size);
}

// Reads exactly size bytes into out; false when the file ends or fails before.
bool ReadExactly(QFile& file, char* out, std::size_t size) {
  const auto wanted = static_cast<qint64>(size);
  qint64 got = 0;
  while (got < wanted) {
    const qint64 n = file.read(out + got, wanted - got);
    if (n <= 0) return false;
    got += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<std::size_t> size = LimitedSize(file);
  if (!size) return std::nullopt;
  std::string bytes;
  try {
    bytes.resize(*size);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  if (!ReadExactly(file, bytes.data(), *size)) return std::nullopt;
  return bytes;
}

std::optional<platform::LargeBuffer> ReadFileBuffer(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<std::size_t> size = LimitedSize(file);
  if (!size) return std::nullopt;
  std::optional<platform::LargeBuffer> bytes = platform::LargeBuffer::Make(*size);
  if (!bytes || !ReadExactly(file, bytes->data(), *size)) return std::nullopt;
  return bytes;
}

bool SaveFileBytes(const QString& path, std::string_view bytes) {
  if (path.isEmpty()) return false;
  return platform::ReplaceFileWhole(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace orva
