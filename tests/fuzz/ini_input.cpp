#include "tests/fuzz/ini_input.h"

#include <algorithm>

namespace orva::fuzz {
namespace {

QByteArray Take(std::span<const std::uint8_t>& input, std::size_t length) {
  length = std::min(length, input.size());
  QByteArray bytes(reinterpret_cast<const char*>(input.data()), static_cast<qsizetype>(length));
  input = input.subspan(length);
  return bytes;
}

}  // namespace

IniInput ReadIniInput(std::span<const std::uint8_t> input) {
  if (input.size() < 3) return {};
  const std::size_t lengths[] = {input[0], input[1], input[2]};
  input = input.subspan(3);
  IniInput read;
  read.section = QString::fromUtf8(Take(input, lengths[0]));
  read.key = QString::fromUtf8(Take(input, lengths[1]));
  read.value = QString::fromUtf8(Take(input, lengths[2]));
  read.file = Take(input, input.size());
  return read;
}

QByteArray IniInputBytes(const QByteArray& section, const QByteArray& key, const QByteArray& value,
                         const QByteArray& file) {
  QByteArray bytes;
  for (const QByteArray* part : {&section, &key, &value})
    bytes.append(static_cast<char>(std::min<qsizetype>(part->size(), 255)));
  return bytes + section.left(255) + key.left(255) + value.left(255) + file;
}

}  // namespace orva::fuzz
