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
  // Short, so a dead server delays a connect only briefly.
  int connectTimeoutMs = 5000;
  int transferTimeoutMs = 10000;
};

// The installation's server file in the user's application-data folder.
QString FirmwareServerFilePath();

struct FirmwareServerRead {
  std::optional<FirmwareServer> server;
  QString error;  // why there is no server; empty when the file simply isn't there
};

// Reads [FTP] Host, Port (default 21), Account and Password. The file holds a password, so
// one that others may read or write is refused, as is a host that is not a plain name or
// address (it becomes part of a URL).
FirmwareServerRead ReadFirmwareServer(const QString& path);

}  // namespace orva
