#include "app/firmware/firmware_version_list.h"

#include <curl/curl.h>

#include "app/firmware/firmware_list_text.h"
#include "app/ini/ini_file.h"

namespace orva {
namespace {

struct CurlEasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The multi handle owns the transfer's place in it: removed before either is cleaned up.
class MultiTransfer {
 public:
  MultiTransfer(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) { curl_multi_add_handle(multi_, easy_); }
  ~MultiTransfer() { curl_multi_remove_handle(multi_, easy_); }
  MultiTransfer(const MultiTransfer&) = delete;
  MultiTransfer& operator=(const MultiTransfer&) = delete;

 private:
  CURLM* multi_;
  CURL* easy_;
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

// Runs the transfer until it ends or stop is requested; the transfer's own result.
CURLcode perform(CURLM* multi, CURL* easy, const std::stop_token& stop) {
  const MultiTransfer transfer(multi, easy);
  // A stop wakes the wait below at once.
  const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
  int running = 1;
  while (!stop.stop_requested()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    if (running == 0) break;
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
  }
  if (running != 0) return CURLE_ABORTED_BY_CALLBACK;
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) return message->data.result;
  return CURLE_FAILED_INIT;
}

}  // namespace

QString FirmwareListUrl(const FirmwareServer& server) {
  return QStringLiteral("ftp://%1:%2/DB/uploads/SW/versions.ini").arg(server.host).arg(server.port);
}

FirmwareListFetch FetchFirmwareVersionList(const FirmwareServer& server, std::stop_token stop) {
  const std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
  const std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
  if (!multi || !curl) return {std::nullopt, QStringLiteral("the FTP client could not be started")};
  const QByteArray url = FirmwareListUrl(server).toUtf8();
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
  // Without TLS nothing is sent, the account and password least of all.
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.transferTimeoutMs));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE, static_cast<long>(FirmwareVersionList::kMaxListBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &download);
  const CURLcode result = perform(multi.get(), c, stop);
  if (download.tooLarge) return {std::nullopt, QStringLiteral("the server sends more than a version list holds")};
  if (result != CURLE_OK) return {std::nullopt, QString::fromUtf8(curl_easy_strerror(result))};
  // Without the size the server gave, a list cut short can't be told from a whole one.
  curl_off_t size = -1;
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
  if (size < 0) return {std::nullopt, QStringLiteral("the server did not give the list's size")};
  if (size != download.bytes.size()) return {std::nullopt, QStringLiteral("the list came cut short")};
  return {download.bytes, QString()};
}

FirmwareVersionList::FirmwareVersionList(std::optional<FirmwareServer> server, Report report)
    : server_(std::move(server)), report_(std::move(report)) {}

FirmwareVersionList::~FirmwareVersionList() = default;

FirmwareVersionSource::FetchId FirmwareVersionList::Refresh() {
  const std::lock_guard guard(lock_);
  if (!server_ || started_ != ended_) return started_;
  ++started_;
  // The thread of the fetch before has ended its work; assigning joins it.
  fetcher_ = std::jthread([this, id = started_](std::stop_token stop) { fetch(stop, id); });
  return started_;
}

bool FirmwareVersionList::Fetched(FetchId fetch) {
  const std::lock_guard guard(lock_);
  return ended_ >= fetch;
}

void FirmwareVersionList::fetch(std::stop_token stop, FetchId id) {
  const FirmwareListFetch fetched = FetchFirmwareVersionList(*server_, stop);
  std::unique_ptr<IniFile> list;
  QString problem = fetched.error;
  if (fetched.text) {
    problem = VersionListFault(*fetched.text);
    if (problem.isEmpty()) {
      list = std::make_unique<IniFile>();
      if (!list->loadText(*fetched.text)) {
        list.reset();
        problem = QStringLiteral("the list is no ini text");
      }
    }
  }
  bool tell = false;
  {
    const std::lock_guard guard(lock_);
    // A server that stays down is told once, not at every connect.
    tell = !list && !stop.stop_requested() && !told_.contains(problem);
    if (tell) told_ << problem;
  }
  // Told before the fetch counts as ended, so whoever waits for it finds it told.
  if (tell && report_)
    report_(QStringLiteral("No firmware check: the version list of %1 could not be read (%2).")
                .arg(server_->host, problem));
  {
    const std::lock_guard guard(lock_);
    list_ = std::move(list);
    ended_ = id;
  }
  fetched_.notify_all();
}

QString FirmwareVersionList::GetRemoteVersion(const QString& section, const QString& key) {
  const std::lock_guard guard(lock_);
  if (!list_) return QStringLiteral("0");
  return list_->readString(section, key, QStringLiteral("100"));
}

bool FirmwareVersionList::waitUntilFetched(std::chrono::milliseconds timeout) {
  std::unique_lock guard(lock_);
  return fetched_.wait_for(guard, timeout, [this] { return started_ == ended_; });
}

std::unique_ptr<FirmwareVersionList> InstallationFirmwareVersionList(const FirmwareVersionList::Report& report) {
  const FirmwareServerRead read = ReadFirmwareServer(FirmwareServerFilePath());
  if (report && !read.error.isEmpty()) report(QStringLiteral("No firmware check: ") + read.error);
  if (report && !read.notice.isEmpty()) report(read.notice);
  return std::make_unique<FirmwareVersionList>(read.server, report);
}

}  // namespace orva
