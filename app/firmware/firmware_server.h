#pragma once
#include <QString>
#include <optional>

namespace orva {

// Where the maker's firmware-version list is published. It belongs to the installation: read
// from its own file, never compiled in, logged or written to the program's settings.
struct FirmwareServer {
  QString host;
  int port = 21;
  QString account;
  QString password;
  // The account's password goes out only inside TLS unless the installation allows plain FTP.
  bool requireTls = true;
  int connectTimeoutMs = 5000;
  int transferTimeoutMs = 10000;
};

// The installation's server file in the user's application-data folder.
QString FirmwareServerFilePath();

struct FirmwareServerRead {
  std::optional<FirmwareServer> server;
  QString error;   // why there is no server; empty when the file simply isn't there
  QString notice;  // what the user is told about a server that was read (plain FTP)
};

// Reads [FTP] Host, Port (default 21), Account, Password and Encryption ("TLS" when absent;
// "none" for plain FTP). The file holds a password, so one that others may read or write is
// refused, as is a host that is not a plain name or address (it becomes part of a URL) and an
// encryption it doesn't know.
FirmwareServerRead ReadFirmwareServer(const QString& path);

}  // namespace orva
