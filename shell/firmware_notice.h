#pragma once
// The firmware check of the connect sequence: where the latest versions come from, the meter's
// own version, and the notice a meter with older firmware gets.
#include <QString>
#include <string_view>

namespace orva {

// The published list of latest versions. GetRemoteVersion gives the value of the key in the
// section of a freshly read list: "100" when the list was read but has no such value, "0" when
// it could not be read.
class FirmwareVersionSource {
 public:
  virtual ~FirmwareVersionSource() = default;
  virtual QString GetRemoteVersion(const QString& section, const QString& key) = 0;
};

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
