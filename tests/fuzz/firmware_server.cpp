// The installation's server file, its owner's alone: what it names must not change where the
// list is fetched from. A server that is read gives a URL with that host and port and the list's
// path, and nothing else (no account, query or other path smuggled in through the host).
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "app/firmware/firmware_server.h"
#include "app/firmware/firmware_version_list.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("firmware-server.ini");
  if (!file.write(std::span(data, size))) return 0;
  std::filesystem::permissions(file.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const FirmwareServerRead read = ReadFirmwareServer(QString::fromStdString(file.path().string()));
  if (!read.server) {
    if (read.error.isEmpty()) std::abort();
    return 0;
  }
  const FirmwareServer& server = *read.server;
  if (server.port < 1 || server.port > 65535) std::abort();
  if (!server.requireTls && read.notice.isEmpty()) std::abort();
  const QUrl url(FirmwareListUrl(server), QUrl::StrictMode);
  if (!url.isValid()) return 0;
  if (url.scheme() != QLatin1String("ftp") || url.port() != server.port || !url.userInfo().isEmpty() ||
      url.hasQuery() || url.hasFragment() || url.path() != QLatin1String("/DB/uploads/SW/versions.ini"))
    std::abort();
  return 0;
}
