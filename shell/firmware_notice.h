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

// The notice for a meter whose firmware is older than the latest: the extended models are
// told to ask the sales side, the others where to find it.
QString firmwareNotice(const QString& model, bool extendedModel, const QString& current, const QString& latest);

}  // namespace orva
