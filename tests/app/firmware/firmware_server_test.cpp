#include "app/firmware/firmware_server.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

class FirmwareServerFile : public ::testing::Test {
 protected:
  QString write(const QByteArray& text, QFile::Permissions permissions) {
    const QString path = dir.filePath(QStringLiteral("firmware-server.ini"));
    testing::writeFile(path, text);
    QFile::setPermissions(path, permissions);
    return path;
  }
  QTemporaryDir dir;
  static constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
};

TEST_F(FirmwareServerFile, AMissingFileIsNoServerAndNoError) {
  const FirmwareServerRead read = ReadFirmwareServer(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_FALSE(read.server);
  EXPECT_TRUE(read.error.isEmpty());
}

TEST_F(FirmwareServerFile, AnOwnerOnlyFileGivesItsServerWithPort21ByDefault) {
  const FirmwareServerRead read =
      ReadFirmwareServer(write("[FTP]\r\nHost=ftp.example.org\r\nAccount=reader\r\nPassword=p=w;d\r\n", kOwnerOnly));
  ASSERT_TRUE(read.server) << read.error.toStdString();
  EXPECT_EQ(read.server->host, "ftp.example.org");
  EXPECT_EQ(read.server->port, 21);
  EXPECT_EQ(read.server->account, "reader");
  EXPECT_EQ(read.server->password, "p=w;d");
  EXPECT_TRUE(read.server->requireTls);
  EXPECT_TRUE(read.notice.isEmpty());
}

TEST_F(FirmwareServerFile, PlainFtpOnlyWhereTheFileSaysSoAndThenSaidOnce) {
  struct Case {
    QByteArray encryption;
    bool read;
    bool requireTls;
  };
  const Case cases[] = {
      {"", true, true},
      {"Encryption=TLS\n", true, true},
      {"encryption=tls\n", true, true},
      {"Encryption=none\n", true, false},
      {"Encryption=NONE\n", true, false},
      {"Encryption=\n", false, true},
      {"Encryption=ssl\n", false, true},
      {"Encryption=no\n", false, true},
  };
  for (const Case& c : cases) {
    const FirmwareServerRead read =
        ReadFirmwareServer(write("[FTP]\nHost=ftp.example.org\nPassword=x\n" + c.encryption, kOwnerOnly));
    ASSERT_EQ(read.server.has_value(), c.read) << c.encryption.toStdString();
    if (!read.server) {
      EXPECT_TRUE(read.error.contains(QStringLiteral("encryption"))) << read.error.toStdString();
      continue;
    }
    EXPECT_EQ(read.server->requireTls, c.requireTls) << c.encryption.toStdString();
    EXPECT_EQ(read.notice.contains(QStringLiteral("unencrypted")), !c.requireTls) << c.encryption.toStdString();
  }
}

TEST_F(FirmwareServerFile, RefusesAFileOthersMayReadOrAnUnusableHostOrPort) {
  struct Case {
    const char* why;
    QByteArray text;
    QFile::Permissions permissions;
  };
  const QByteArray good = "[FTP]\nHost=127.0.0.1\nPassword=x\n";
  const Case cases[] = {
      {"group readable", good, kOwnerOnly | QFile::ReadGroup},
      {"world readable", good, kOwnerOnly | QFile::ReadOther},
      {"world writable", good, kOwnerOnly | QFile::WriteOther},
      {"no host", "[FTP]\nPassword=x\n", kOwnerOnly},
      {"host with a path", "[FTP]\nHost=evil.org/x?\n", kOwnerOnly},
      {"host with an account", "[FTP]\nHost=me@evil.org\n", kOwnerOnly},
      {"port zero", "[FTP]\nHost=a.org\nPort=0\n", kOwnerOnly},
      {"port text", "[FTP]\nHost=a.org\nPort=ftp\n", kOwnerOnly},
      {"port too large", "[FTP]\nHost=a.org\nPort=65536\n", kOwnerOnly},
  };
  for (const Case& c : cases) {
    const FirmwareServerRead read = ReadFirmwareServer(write(c.text, c.permissions));
    EXPECT_FALSE(read.server) << c.why;
    EXPECT_FALSE(read.error.isEmpty()) << c.why;
    EXPECT_FALSE(read.error.contains(QStringLiteral("x\n"))) << c.why;
  }
}

TEST_F(FirmwareServerFile, TheInstallationFileLivesInTheApplicationDataFolder) {
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  EXPECT_TRUE(FirmwareServerFilePath().startsWith(dir.path()));
  EXPECT_TRUE(FirmwareServerFilePath().endsWith(QStringLiteral("/firmware-server.ini")));
}

}  // namespace
}  // namespace orva
