#pragma once
#include <QString>
#include <cstdint>

namespace orva {

// The published list of latest firmware versions, asked for again at every connect. Nothing here
// waits on the network: Refresh starts a fetch (or joins the one running) and names it, Fetched
// tells whether it has ended, and GetRemoteVersion answers from the list the last ended fetch
// brought: the value of the key in the section, "100" when the list has no such value, "0" when
// there is no list (none was read, or none has come yet).
class FirmwareVersionSource {
 public:
  using FetchId = std::uint64_t;
  virtual ~FirmwareVersionSource() = default;
  virtual FetchId Refresh() = 0;
  virtual bool Fetched(FetchId fetch) = 0;
  virtual QString GetRemoteVersion(const QString& section, const QString& key) = 0;
};

}  // namespace orva
