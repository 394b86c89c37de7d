#pragma once
// The firmware check of the connect sequence: the latest version the maker publishes for a
// model, the comparison with a meter's own version, and the notice a meter with older firmware
// gets.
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

// Stands in for the list while none can be fetched: every model reads as "0", so no meter
// gets a notice.
class UnreadFirmwareVersions final : public FirmwareVersionSource {
 public:
  QString GetRemoteVersion(const QString&, const QString&) override { return QStringLiteral("0"); }
};

// Four numbers from a version text: digits build the current part, "." moves to the next one,
// anything else is skipped; parts past the fourth are ignored.
// False when current is older than latest, true otherwise.
bool IsUpToDate(std::string_view current, std::string_view latest);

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
