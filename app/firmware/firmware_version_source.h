#pragma once
#include <QString>

namespace orva {

// The published list of latest firmware versions. GetRemoteVersion never waits: it gives the
// value of the key in the section of the list: "100" when the list has no such value, "0" when
// there is no list (none was read, or it isn't there yet).
class FirmwareVersionSource {
 public:
  virtual ~FirmwareVersionSource() = default;
  virtual QString GetRemoteVersion(const QString& section, const QString& key) = 0;
};

}  // namespace orva
