#pragma once
// The input of the ini target: three length bytes, then a section name, a key and a value of
// those lengths (UTF-8), then the file.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace orva::fuzz {

struct IniInput {
  QString section;
  QString key;
  QString value;
  QByteArray file;
};

IniInput ReadIniInput(std::span<const std::uint8_t> input);
QByteArray IniInputBytes(const QByteArray& section, const QByteArray& key, const QByteArray& value,
                         const QByteArray& file);

}  // namespace orva::fuzz
