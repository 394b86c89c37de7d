#include "shell/firmware_notice.h"

namespace orva {
namespace {

constexpr std::size_t kFirmwarePrefixLength = 6;  // "FWVer:"

}  // namespace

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

QString firmwareNotice(const QString& model, bool extendedModel, const QString& current,
                       const QString& latest, const FirmwareNoticeTexts& texts) {
  if (extendedModel)
    return QString(texts.contact).replace(QStringLiteral("\\n"), QStringLiteral("\n")).arg(model);
  return QString(texts.website)
      .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
      .arg(model, current, latest);
}

}  // namespace orva
