// The version list fetched from a real FTP server started on 127.0.0.1 for each test.
#include "app/firmware/firmware_version_list.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

const QString kSection = QStringLiteral("FIRMWARE_ORVA");

class LocalFtpServer {
 public:
  explicit LocalFtpServer(const QString& root) {
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments({QStringLiteral(ORVA_FIXTURES_DIR "/ftp/serve_ftp.py"), root,
                           QStringLiteral("reader"), QStringLiteral("s3cret")});
    process_.start();
    if (process_.waitForStarted(5000) && process_.waitForReadyRead(10000))
      port_ = process_.readLine().trimmed().toInt();
  }
  ~LocalFtpServer() { stop(); }
  LocalFtpServer(const LocalFtpServer&) = delete;
  LocalFtpServer& operator=(const LocalFtpServer&) = delete;

  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  int port() const { return port_; }

 private:
  QProcess process_;
  int port_ = 0;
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

class FirmwareVersionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("DB/uploads/SW")));
    qputenv("XDG_DATA_HOME", appData.path().toUtf8());
  }
  void publish(const QByteArray& list) {
    ASSERT_TRUE(testing::writeFile(root.filePath(QStringLiteral("DB/uploads/SW/versions.ini")), list));
  }
  FirmwareServer serverAt(int port, const QString& password = QStringLiteral("s3cret")) const {
    return FirmwareServer{QStringLiteral("127.0.0.1"), port, QStringLiteral("reader"), password, 3000, 5000};
  }
  QStringList filesUnder(const QString& path) const {
    QStringList files;
    for (QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
      files << it.next();
    return files;
  }

  QTemporaryDir root;
  QTemporaryDir appData;
};

TEST_F(FirmwareVersionListTest, AListedModelGivesItsVersionAnUnlistedOne100) {
  publish("[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\nTZ840C=1.1.7.0\r\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList list(serverAt(server.port()));
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "1.0.6.0");
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("TZ840C")), "1.1.7.0");
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("PY310A")), "100");
  EXPECT_EQ(list.GetRemoteVersion(QStringLiteral("OTHER"), QStringLiteral("ORVA ONE")), "100");
}

TEST_F(FirmwareVersionListTest, TheListIsFetchedOnceAndNoFileIsLeftBehind) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList list(serverAt(server.port()));
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "1.0.6.0");
  server.stop();
  // A second meter of the same connect is answered from memory.
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "1.0.6.0");
  EXPECT_TRUE(filesUnder(appData.path()).isEmpty()) << filesUnder(appData.path()).join(' ').toStdString();
}

TEST_F(FirmwareVersionListTest, EveryFailedFetchAnswers0) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList wrongPassword(serverAt(server.port(), QStringLiteral("guess")));
  EXPECT_EQ(wrongPassword.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");
  FirmwareVersionList noServerFile(std::nullopt);
  EXPECT_EQ(noServerFile.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");

  QFile::remove(root.filePath(QStringLiteral("DB/uploads/SW/versions.ini")));
  FirmwareVersionList missingList(serverAt(server.port()));
  EXPECT_EQ(missingList.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");

  publish(QByteArray("[FIRMWARE_ORVA]\n") + QByteArray(FirmwareVersionList::kMaxListBytes, ';'));
  FirmwareVersionList oversized(serverAt(server.port()));
  EXPECT_EQ(oversized.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");

  const int port = server.port();
  server.stop();
  FirmwareVersionList nobodyListening(serverAt(port));
  EXPECT_EQ(nobodyListening.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");
}

TEST_F(FirmwareVersionListTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
  SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  FirmwareServer server = serverAt(silent.port());
  server.connectTimeoutMs = 300;
  server.transferTimeoutMs = 600;
  QElapsedTimer timer;
  timer.start();
  FirmwareVersionList list(server);
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("ORVA ONE")), "0");
  EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
}  // namespace orva
