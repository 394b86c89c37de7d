#include "shell/firmware_versions.h"

#include <array>
#include <cstdint>

namespace orva {
namespace {

constexpr std::size_t kFirmwarePrefixLength = 6;  // "FWVer:"

std::array<std::uint32_t, 4> versionParts(std::string_view text) {
  std::array<std::uint32_t, 4> parts{};
  std::size_t part = 0;
  for (const char c : text) {
    if (c == '.') {
      ++part;
    } else if (c >= '0' && c <= '9' && part < parts.size()) {
      parts[part] = parts[part] * 10 + static_cast<std::uint32_t>(c - '0');
    }
  }
  return parts;
}

}  // namespace

bool IsUpToDate(std::string_view current, std::string_view latest) {
  return versionParts(current) >= versionParts(latest);
}

QString currentFirmwareVersion(std::string_view firmwareText) {
  if (firmwareText.size() <= kFirmwarePrefixLength) return {};
  const std::string_view version = firmwareText.substr(kFirmwarePrefixLength);
  // Blanks and control characters, as the trim of the platform's text routines takes them.
  std::size_t first = 0;
  std::size_t last = version.size();
  while (first < last && static_cast<unsigned char>(version[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(version[last - 1]) <= ' ') --last;
  return QString::fromLatin1(version.data() + first, static_cast<qsizetype>(last - first));
}

bool firmwareOfSecondGeneration(std::string_view firmwareText) {
  return firmwareText.size() > kFirmwarePrefixLength && firmwareText[kFirmwarePrefixLength] == '2';
}

QString firmwareNotice(const QString& model, bool extendedModel, const QString& current, const QString& latest) {
  if (extendedModel)
    return QStringLiteral("The latest firmware of ") + model +
           QStringLiteral(" is available now, please contact account manager or sales representative about it.");
  return QStringLiteral("The latest firmware of ") + model + QStringLiteral(" is available on Quorvi website!\n") +
         QStringLiteral("Current Version: ") + current + QStringLiteral("\nLast Version:") + latest;
}

}  // namespace orva
