#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "app/firmware/firmware_server.h"

namespace orva {

class IniFile;

// The list's text as the server holds it in /DB/uploads/SW/versions.ini, read into memory (no file
// is left anywhere); nothing when the server can't be reached, refuses the login, lacks the file,
// or sends more than a version list could hold. FTP over TLS where the server offers it, with the
// certificate checked; plain FTP otherwise.
std::optional<QByteArray> FetchFirmwareVersionList(const FirmwareServer& server);

// The latest versions for one connect: fetched at the first question, then answered from memory.
class FirmwareVersionList {
 public:
  static constexpr qsizetype kMaxListBytes = 64 * 1024;

  explicit FirmwareVersionList(std::optional<FirmwareServer> server);
  ~FirmwareVersionList();
  FirmwareVersionList(const FirmwareVersionList&) = delete;
  FirmwareVersionList& operator=(const FirmwareVersionList&) = delete;

  // The key's value in the section; "100" when the list has no such value; "0" when there is no
  // server or the fetch failed.
  QString GetRemoteVersion(const QString& section, const QString& key);

 private:
  std::optional<FirmwareServer> server_;
  bool asked_ = false;
  std::unique_ptr<IniFile> list_;
};

}  // namespace orva
