// The version list fetched from a real FTP server started on 127.0.0.1 for each test.
#include "app/firmware/firmware_version_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include "app/firmware/firmware_list_text.h"
#include "app/firmware/firmware_version.h"
#include "app/ini/ini_file.h"
#include "tests/app/firmware/local_ftp_server.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::LocalFtpServer;
using namespace std::chrono_literals;

const QString kSection = QStringLiteral("FIRMWARE_ORVA");
const QString kModel = QStringLiteral("ORVA ONE");

// What the list tells, from its fetching thread.
class Reports {
 public:
  FirmwareVersionList::Report report() {
    return [this](const QString& text) {
      const QMutexLocker guard(&lock_);
      texts_ << text;
    };
  }
  QStringList texts() {
    const QMutexLocker guard(&lock_);
    return texts_;
  }

 private:
  QMutex lock_;
  QStringList texts_;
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
  // The list's answer for the model once its fetch from the server has ended.
  QString fetchedVersion(const FirmwareServer& server, const QString& model = kModel) {
    FirmwareVersionList list(server, reports.report());
    list.Refresh();
    EXPECT_TRUE(list.waitUntilFetched(20s));
    return list.GetRemoteVersion(kSection, model);
  }
  QStringList filesUnder(const QString& path) const {
    QStringList files;
    for (QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
      files << it.next();
    return files;
  }

  QTemporaryDir root;
  QTemporaryDir appData;
  Reports reports;
};

TEST_F(FirmwareVersionListTest, AListedModelGivesItsVersionAnUnlistedOne100) {
  publish("[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\nTZ840C=1.1.7.0\r\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList list(server.server(), reports.report());
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "0") << "nothing is fetched before it is asked for";
  const FirmwareVersionSource::FetchId fetch = list.Refresh();
  ASSERT_TRUE(list.waitUntilFetched(20s));
  EXPECT_TRUE(list.Fetched(fetch));
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "1.0.6.0");
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("TZ840C")), "1.1.7.0");
  EXPECT_EQ(list.GetRemoteVersion(kSection, QStringLiteral("PY310A")), "100");
  EXPECT_EQ(list.GetRemoteVersion(QStringLiteral("OTHER"), kModel), "100");
  EXPECT_TRUE(reports.texts().isEmpty()) << reports.texts().join('|').toStdString();
}

TEST_F(FirmwareVersionListTest, TheListIsFetchedOnceARefreshAndNoFileIsLeftBehind) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList list(server.server(), reports.report());
  list.Refresh();
  ASSERT_TRUE(list.waitUntilFetched(20s));
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.7.0\n");
  list.Refresh();
  ASSERT_TRUE(list.waitUntilFetched(20s));
  server.stop();
  EXPECT_EQ(server.commands().count(QStringLiteral("RETR")), 2);
  // Every question is answered from memory, by the list the last fetch brought.
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "1.0.7.0");
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "1.0.7.0");
  EXPECT_TRUE(filesUnder(appData.path()).isEmpty()) << filesUnder(appData.path()).join(' ').toStdString();
}

TEST_F(FirmwareVersionListTest, EveryFailedFetchAnswers0AndSaysWhyOnce) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  EXPECT_EQ(fetchedVersion(server.server(false, QStringLiteral("guess"))), "0");
  EXPECT_EQ(reports.texts().size(), 1);

  QFile::remove(root.filePath(QStringLiteral("DB/uploads/SW/versions.ini")));
  EXPECT_EQ(fetchedVersion(server.server()), "0");
  EXPECT_EQ(reports.texts().size(), 2);

  publish(QByteArray("[FIRMWARE_ORVA]\n") + QByteArray(FirmwareVersionList::kMaxListBytes, ';'));
  EXPECT_EQ(fetchedVersion(server.server()), "0");
  EXPECT_EQ(reports.texts().size(), 3);

  const FirmwareServer gone = server.server();
  server.stop();
  EXPECT_EQ(fetchedVersion(gone), "0");
  EXPECT_EQ(reports.texts().size(), 4);
  for (const QString& text : reports.texts()) {
    EXPECT_TRUE(text.startsWith(QStringLiteral("No firmware check"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret"))) << text.toStdString();
  }
  FirmwareVersionList noServerFile(std::nullopt, reports.report());
  EXPECT_EQ(noServerFile.GetRemoteVersion(kSection, kModel), "0");
  EXPECT_EQ(reports.texts().size(), 4) << "no server file is nothing to tell";
}

TEST_F(FirmwareVersionListTest, AServerWithoutTlsNeverHearsTheAccountOrThePassword) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  EXPECT_EQ(fetchedVersion(server.server(true)), "0");
  server.stop();
  const QStringList commands = server.commands();
  EXPECT_TRUE(commands.contains(QStringLiteral("AUTH"))) << commands.join(' ').toStdString();
  EXPECT_FALSE(commands.contains(QStringLiteral("USER"))) << commands.join(' ').toStdString();
  EXPECT_FALSE(commands.contains(QStringLiteral("PASS"))) << commands.join(' ').toStdString();
  EXPECT_EQ(reports.texts().size(), 1);
}

TEST_F(FirmwareVersionListTest, AListNotWholeOrNotWellFormedIsNoList) {
  struct Case {
    const char* why;
    QByteArray list;
    QStringList options;
  };
  const QByteArray whole = "[FIRMWARE_ORVA]\r\nTZ840C=1.1.7.0\r\nORVA ONE=1.0.6.0\r\n";
  const Case cases[] = {
      {"cut, its size kept back", whole, {"--no-size", "--cut", "16"}},
      {"cut, against its size", whole, {"--cut", "30"}},
      {"cut after the header, with the cut size", whole.left(17), {}},
      {"cut inside a version, with the cut size", whole.left(47), {}},
      {"whole, its size kept back", whole, {"--no-size"}},
      {"a NUL byte", QByteArray("[FIRMWARE_ORVA]\nTZ840C=1.1.7.0\n") + '\0' + "\n", {}},
      {"a junk line", "[FIRMWARE_ORVA]\nTZ840C=1.1.7.0\ngarbage\n", {}},
  };
  for (const Case& c : cases) {
    publish(c.list);
    LocalFtpServer server(root.path(), c.options);
    ASSERT_GT(server.port(), 0) << c.why;
    const qsizetype told = reports.texts().size();
    EXPECT_EQ(fetchedVersion(server.server()), "0") << c.why;
    EXPECT_EQ(reports.texts().size(), told + 1) << c.why;
  }
}

TEST_F(FirmwareVersionListTest, AVersionPart32BitsCannotHoldStaysNewerThanTheMeters) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=4294967296.0.0.1\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  const QString latest = fetchedVersion(server.server());
  EXPECT_EQ(latest, "4294967296.0.0.1");
  EXPECT_FALSE(IsUpToDate("1.0.6.0", latest.toStdString()));
}

TEST_F(FirmwareVersionListTest, TheInstallationFileIsToldOnceWhenRefusedOrPlain) {
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  const QString path = FirmwareServerFilePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  // The list's answer and what was told, with the file as given (none for no text).
  const auto installation = [&](const QByteArray& text, QFile::Permissions permissions) {
    QFile::remove(path);
    if (!text.isEmpty()) {
      testing::writeFile(path, text);
      QFile::setPermissions(path, permissions);
    }
    Reports told;
    const std::unique_ptr<FirmwareVersionList> list = InstallationFirmwareVersionList(told.report());
    list->Refresh();
    EXPECT_TRUE(list->waitUntilFetched(20s));
    return std::pair(list->GetRemoteVersion(kSection, kModel), told.texts());
  };
  const QByteArray plain = QStringLiteral("[FTP]\nHost=127.0.0.1\nPort=%1\nAccount=reader\nPassword=s3cret\n"
                                          "Encryption=none\n")
                               .arg(server.port())
                               .toUtf8();
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;

  const auto [refusedVersion, refused] = installation(plain, owner | QFile::ReadOther);
  EXPECT_EQ(refusedVersion, "0");
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused[0].contains(QStringLiteral("read by other users"))) << refused[0].toStdString();

  const auto [plainVersion, plainTold] = installation(plain, owner);
  EXPECT_EQ(plainVersion, "1.0.6.0");
  ASSERT_EQ(plainTold.size(), 1);
  EXPECT_TRUE(plainTold[0].contains(QStringLiteral("unencrypted"))) << plainTold[0].toStdString();

  const auto [noFileVersion, noFile] = installation(QByteArray(), owner);
  EXPECT_EQ(noFileVersion, "0");
  EXPECT_TRUE(noFile.isEmpty());
}

TEST_F(FirmwareVersionListTest, NoQuestionWaitsForTheServerAndAStopEndsTheFetchAtOnce) {
  testing::SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  FirmwareServer server{QStringLiteral("127.0.0.1"), silent.port(), {}, {}, true, 60000, 60000};
  QElapsedTimer timer;
  timer.start();
  {
    FirmwareVersionList list(server, reports.report());
    const FirmwareVersionSource::FetchId fetch = list.Refresh();
    EXPECT_EQ(list.Refresh(), fetch) << "a refresh while the fetch runs joins it";
    EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "0");
    EXPECT_FALSE(list.Fetched(fetch));
    EXPECT_FALSE(list.waitUntilFetched(0ms));
  }
  EXPECT_LT(timer.elapsed(), 10000) << "the server's minute was waited out";
  EXPECT_TRUE(reports.texts().isEmpty()) << "a stopped fetch is nothing to tell";
}

TEST_F(FirmwareVersionListTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
  testing::SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  FirmwareServer server{QStringLiteral("127.0.0.1"), silent.port(), {}, {}, true, 300, 600};
  FirmwareVersionList list(server, reports.report());
  const FirmwareVersionSource::FetchId first = list.Refresh();
  EXPECT_TRUE(list.waitUntilFetched(20s));
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "0");
  EXPECT_EQ(reports.texts().size(), 1);
  // Asked again, the same server fails for the same reason: tried, not told again.
  EXPECT_GT(list.Refresh(), first);
  EXPECT_TRUE(list.waitUntilFetched(20s));
  EXPECT_EQ(reports.texts().size(), 1);
}

TEST_F(FirmwareVersionListTest, AFailedFetchIsTriedAgainAtTheNextRefreshAndAFailureAfterAListForgetsIt) {
  LocalFtpServer server(root.path());
  ASSERT_GT(server.port(), 0);
  FirmwareVersionList list(server.server(), reports.report());
  const auto refreshed = [&] {
    list.Refresh();
    EXPECT_TRUE(list.waitUntilFetched(20s));
    return list.GetRemoteVersion(kSection, kModel);
  };
  EXPECT_EQ(refreshed(), "0") << "no file on the server yet";
  publish("[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n");
  EXPECT_EQ(refreshed(), "1.0.6.0");
  QFile::remove(root.filePath(QStringLiteral("DB/uploads/SW/versions.ini")));
  EXPECT_EQ(refreshed(), "0") << "anything failed in the fetch: 0";
  EXPECT_EQ(reports.texts().size(), 1) << "the same reason is told once";
}

TEST_F(FirmwareVersionListTest, WithoutAServerEveryRefreshHasEndedAndAnswers0) {
  FirmwareVersionList list(std::nullopt, reports.report());
  EXPECT_TRUE(list.Fetched(list.Refresh()));
  EXPECT_EQ(list.GetRemoteVersion(kSection, kModel), "0");
  EXPECT_TRUE(reports.texts().isEmpty());
}

TEST(FirmwareListText, OnlyAWholeIniTextIsAList) {
  struct Case {
    QByteArray text;
    bool list;
  };
  const Case cases[] = {
      {"[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\n", true},
      {"\xEF\xBB\xBF; published\n[FIRMWARE_ORVA]\n\n# models\nORVA ONE = 1.0.6.0\nTZ840C=1.1.7.0", true},
      {"", false},
      {"ORVA ONE=1.0.6.0\n", false},  // a key before any section
      {"[FIRMWARE_ORVA]", false},     // a section without a key
      {"[FIRMWARE_ORVA]\nORVA ONE=1.0.6.0\n[OTHER]\n", false},
      {"[FIRMWARE_ORVA]\n; none yet\n[OTHER]\nK=1.0.0.0\n", false},
      {"[FIRMWARE_ORVA]\nORVA ONE=1.0", false},  // a version that is not whole
      {"[FIRMWARE_ORVA]\nORVA ONE=\n", false},
      {"[FIRMWARE_ORVA]\nORVA ONE=1.0.5.B12\n", false},
      {"[FIRMWARE_ORVA]\nORVA O", false},  // a cut inside a key
      {"[FIRMW", false},
      {"[FIRMWARE_ORVA]\n=1.0.6.0\n", false},  // a value without a key
      {"[]\nORVA ONE=1.0.6.0\n", false},
      {"[A]B]\nORVA ONE=1.0.6.0\n", false},
      {QByteArray("[FIRMWARE_ORVA]\nORVA ONE=1.0") + '\0' + ".6.0\n", false},
      {"[FIRMWARE_ORVA]\nORVA ONE=1.0\x1b.6.0\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionListFault(c.text).isEmpty(), c.list) << c.text.toStdString();
}

// A list fetched while it is being uploaded is cut anywhere, and a server may give the cut size.
// Whatever a cut list is taken for answers each model with its published version, or with "100"
// where its whole line is missing: no cut makes up a version.
TEST(FirmwareListText, NoCutOfAListMakesUpAVersion) {
  const QByteArray whole = "[FIRMWARE_ORVA]\r\nTZ840C=1.1.7.0\r\nORVA ONE=1.0.9.0\r\n";
  const std::pair<QString, QString> models[] = {{QStringLiteral("TZ840C"), QStringLiteral("1.1.7.0")},
                                                {kModel, QStringLiteral("1.0.9.0")}};
  int taken = 0;
  for (qsizetype size = 0; size < whole.size(); ++size) {
    const QByteArray cut = whole.left(size);
    if (!VersionListFault(cut).isEmpty()) continue;
    ++taken;
    IniFile list;
    ASSERT_TRUE(list.loadText(cut)) << size;
    for (const auto& [model, version] : models) {
      const QString answer = list.readString(kSection, model, QStringLiteral("100"));
      EXPECT_TRUE(answer == version || (answer == "100" && !cut.contains(model.toUtf8() + '=')))
          << size << ": " << model.toStdString() << " answers " << answer.toStdString();
    }
  }
  // Only the cuts at a line's end, before or after its CR, look whole.
  EXPECT_EQ(taken, 5);
}

}  // namespace
}  // namespace orva
