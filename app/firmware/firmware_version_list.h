#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "app/firmware/firmware_server.h"
#include "app/firmware/firmware_version_source.h"

namespace orva {

class IniFile;

struct FirmwareListFetch {
  std::optional<QByteArray> text;
  QString error;  // why there is no text
};

// Where the list is: ftp://host:port/DB/uploads/SW/versions.ini.
QString FirmwareListUrl(const FirmwareServer& server);

// The list's text as the server holds it in /DB/uploads/SW/versions.ini, read into memory (no file
// is left anywhere). No text when the server can't be reached, refuses the login or TLS (unless
// the server allows plain FTP), lacks the file, doesn't say the file's size, sends another size
// or more than a version list could hold, or when stop is requested (which ends it at once).
FirmwareListFetch FetchFirmwareVersionList(const FirmwareServer& server, std::stop_token stop = {});

// The installation's latest versions, fetched on a thread of their own each time they are asked
// for again, so that no connect waits on the network.
class FirmwareVersionList final : public FirmwareVersionSource {
 public:
  static constexpr qsizetype kMaxListBytes = 64 * 1024;
  // Told on the fetching thread why there is no list; the same reason only once.
  using Report = std::function<void(const QString&)>;

  FirmwareVersionList(std::optional<FirmwareServer> server, Report report);
  // Ends a fetch still running at once.
  ~FirmwareVersionList() override;
  FirmwareVersionList(const FirmwareVersionList&) = delete;
  FirmwareVersionList& operator=(const FirmwareVersionList&) = delete;

  // Starts a fetch unless one is running; without a server there is nothing to fetch and the
  // fetch named has ended.
  FetchId Refresh() override;
  bool Fetched(FetchId fetch) override;
  // "0" until a fetch brought a list, and after one that failed; otherwise the key's value in
  // the section, "100" when the list has no such value.
  QString GetRemoteVersion(const QString& section, const QString& key) override;
  // Whether every fetch started has ended (with or without a list) within the time.
  bool waitUntilFetched(std::chrono::milliseconds timeout);

 private:
  void fetch(std::stop_token stop, FetchId id);

  const std::optional<FirmwareServer> server_;
  Report report_;
  std::mutex lock_;
  std::condition_variable fetched_;
  FetchId started_ = 0;
  FetchId ended_ = 0;
  std::unique_ptr<IniFile> list_;
  QStringList told_;
  std::jthread fetcher_;  // last: stopped and joined before the rest goes
};

// The list of the installation's server file (FirmwareServerFilePath), each problem with the file,
// a plain-FTP server and a failed fetch told once through report.
std::unique_ptr<FirmwareVersionList> InstallationFirmwareVersionList(const FirmwareVersionList::Report& report);

}  // namespace orva
