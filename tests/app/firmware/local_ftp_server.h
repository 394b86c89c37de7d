#pragma once
// Peers of the firmware check on 127.0.0.1: an FTP server started for the test (which may greet
// late, keep a file's size to itself or cut a file short) and a listener that never says a word.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>

#include "app/firmware/firmware_server.h"

namespace orva::testing {

// Serves root to "reader" with password "s3cret"; options as tests/fixtures/ftp/serve_ftp.py takes them.
class LocalFtpServer {
 public:
  explicit LocalFtpServer(const QString& root, const QStringList& options = {}) {
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(QStringList{QStringLiteral(ORVA_FIXTURES_DIR "/ftp/serve_ftp.py"), root,
                                      QStringLiteral("reader"), QStringLiteral("s3cret")} +
                          options);
    process_.start();
    if (process_.waitForStarted(5000) && process_.waitForReadyRead(10000))
      port_ = process_.readLine().trimmed().toInt();
  }
  ~LocalFtpServer() { stop(); }
  LocalFtpServer(const LocalFtpServer&) = delete;
  LocalFtpServer& operator=(const LocalFtpServer&) = delete;

  // A held server greets its clients from now on.
  void release() {
    process_.write("go\n");
    process_.waitForBytesWritten(5000);
  }
  // The names of the commands received so far; after stop(), all of them.
  QStringList commands() {
    process_.waitForReadyRead(100);
    while (process_.canReadLine()) commands_ << QString::fromLatin1(process_.readLine().trimmed());
    return commands_;
  }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    commands();
  }
  int port() const { return port_; }
  FirmwareServer server(bool requireTls = false, const QString& password = QStringLiteral("s3cret")) const {
    return FirmwareServer{QStringLiteral("127.0.0.1"), port_, QStringLiteral("reader"), password, requireTls, 3000, 5000};
  }

 private:
  QProcess process_;
  int port_ = 0;
  QStringList commands_;
};

// Accepts connections into its backlog and never says a word.
class SilentListener {
 public:
  SilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::listen(socket_, 4) == 0 && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (socket_ >= 0) ::close(socket_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

}  // namespace orva::testing
