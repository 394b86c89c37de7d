#include "app/firmware/firmware_version_list.h"

#include <curl/curl.h>

#include "app/ini/ini_file.h"

namespace orva {
namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Download {
  QByteArray bytes;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const size_t n = size * count;
  if (download->bytes.size() + static_cast<qsizetype>(n) > FirmwareVersionList::kMaxListBytes) {
    download->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  download->bytes.append(data, static_cast<qsizetype>(n));
  return n;
}

}  // namespace

std::optional<QByteArray> FetchFirmwareVersionList(const FirmwareServer& server) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return std::nullopt;
  const QByteArray url = QStringLiteral("ftp://%1:%2/DB/uploads/SW/versions.ini")
                             .arg(server.host)
                             .arg(server.port)
                             .toUtf8();
  const QByteArray account = server.account.toUtf8();
  const QByteArray password = server.password.toUtf8();
  Download download;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
#else
  curl_easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
  curl_easy_setopt(c, CURLOPT_USERNAME, account.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.transferTimeoutMs));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE, static_cast<long>(FirmwareVersionList::kMaxListBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &download);
  if (curl_easy_perform(c) != CURLE_OK || download.tooLarge) return std::nullopt;
  return download.bytes;
}

FirmwareVersionList::FirmwareVersionList(std::optional<FirmwareServer> server) : server_(std::move(server)) {}

FirmwareVersionList::~FirmwareVersionList() = default;

QString FirmwareVersionList::GetRemoteVersion(const QString& section, const QString& key) {
  if (!asked_) {
    asked_ = true;
    if (server_) {
      if (const std::optional<QByteArray> text = FetchFirmwareVersionList(*server_)) {
        auto list = std::make_unique<IniFile>();
        if (list->loadText(*text)) list_ = std::move(list);
      }
    }
  }
  if (!list_) return QStringLiteral("0");
  return list_->readString(section, key, QStringLiteral("100"));
}

}  // namespace orva
