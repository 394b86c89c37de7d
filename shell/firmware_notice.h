#pragma once
// The firmware check of the connect sequence: the meter's own version, and the notice a meter
// with older firmware gets.
#include <QString>
#include <string_view>

#include "app/firmware/firmware_version_source.h"

namespace orva {

// The meter's version text without its "FWVer:" prefix (six characters), trimmed of blanks and
// control characters at both ends.
QString currentFirmwareVersion(std::string_view firmwareText);

// Whether the meter's firmware is one that never gets a notice: the first character after
// the prefix is "2".
bool firmwareOfSecondGeneration(std::string_view firmwareText);

// The two notices in the user's language: %1 stands for the model, %2 for the meter's version and
// %3 for the latest, backslash-n for a line break.
struct FirmwareNoticeTexts {
  QString website = QStringLiteral(
      "The latest firmware of %1 is available on Quorvi website!\\nCurrent Version: %2\\nLast Version:%3");
  QString contact = QStringLiteral(
      "The latest firmware of %1 is available now, please contact account manager or sales representative "
      "about it.");
};

// The notice for a meter whose firmware is older than the latest: the extended models are
// told to ask the sales side, the others where to find it.
QString firmwareNotice(const QString& model, bool extendedModel, const QString& current,
                       const QString& latest, const FirmwareNoticeTexts& texts = {});

}  // namespace orva
