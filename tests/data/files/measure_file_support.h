#pragma once
// What the data-file tests share: files written from text, and lines of a written file.
#include <QFile>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/colour/colour_result.h"

namespace orva::test {

// The physical value of point i of a read result's spectrum (1 nm from its start).
inline float PhysicalPoint(const ColourResult& result, int i) {
  return result.mainSpectrum->values[i] * result.mainSpectrum->scale;
}

inline bool WriteBytes(const QString& path, std::string_view bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The lines of a text whose every line ends with CR LF; a rest without CR LF comes last.
inline std::vector<std::string> CrLfLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string_view::npos; begin = end + 2) {
    lines.emplace_back(text.substr(begin, end - begin));
  }
  if (begin < text.size()) lines.emplace_back(text.substr(begin));
  return lines;
}

}  // namespace orva::test
