// The firmware check of a connect against the installation's list on an FTP server started on
// 127.0.0.1: the list is asked for at every connect, off the user-interface thread, so a slow or
// absent server never holds a connect; the notice comes when the list does.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <chrono>

#include "app/firmware/firmware_version_list.h"
#include "tests/app/firmware/local_ftp_server.h"
#include "tests/shell/connect/connect_support.h"

namespace orva::testing {
namespace {

using namespace std::chrono_literals;

const QString kNotice = QStringLiteral(
    "The latest firmware of ORVA ONE is available on Quorvi website!\n"
    "Current Version: 1.0.5\nLast Version:1.0.6.0");

class FirmwareCheckTest : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    ASSERT_TRUE(QDir(serverRoot_.path()).mkpath(QStringLiteral("DB/uploads/SW")));
    ASSERT_TRUE(writeFile(serverRoot_.filePath(QStringLiteral("DB/uploads/SW/versions.ini")),
                          "[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\n"));
    SimMeterConfig meter = brandMeter(1);
    meter.identity.firmwareMajor = 1;
    meter.identity.firmwareMinor = 0;
    meter.identity.firmwareBuild = 5;
    bridge_->plug(meter);
  }

  // Connects the listed meter with the button, as the user does, after a disconnect if need be.
  static void reconnect(TForm1& form) {
    if (form.connectedState() == 1) QTest::mouseClick(form.btnDisconnect, Qt::LeftButton);
    select(form, 0);
    QTest::mouseClick(form.btnConnect, Qt::LeftButton);
    ASSERT_EQ(form.connectedState(), 1);
  }

  // The window's own timer shows what came; a few of its ticks are let pass.
  bool noticesShown(qsizetype count) {
    return QTest::qWaitFor([&] { return boxes_.messages.size() >= count; }, 20000) &&
           boxes_.messages.size() == count;
  }

  QTemporaryDir serverRoot_;
};

TEST_F(FirmwareCheckTest, AConnectWhileTheServerIsSilentGetsItsNoticeOnceTheListComes) {
  LocalFtpServer server(serverRoot_.path(), {QStringLiteral("--hold")});
  ASSERT_GT(server.port(), 0);
  FirmwareServer slow = server.server();
  slow.connectTimeoutMs = 60000;
  slow.transferTimeoutMs = 60000;
  FirmwareVersionList list(slow, {});
  setup_.firmwareVersions = &list;
  auto form = makeListedForm();

  reconnect(*form);
  EXPECT_FALSE(list.waitUntilFetched(0ms)) << "the server has not even greeted yet";
  QTest::qWait(200);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << "no list yet, no notice";

  server.release();
  ASSERT_TRUE(noticesShown(1)) << boxes_.messages.join('|').toStdString();
  EXPECT_EQ(boxes_.messages[0], kNotice);

  // The next connect asks the server again and tells again.
  reconnect(*form);
  ASSERT_TRUE(noticesShown(2)) << boxes_.messages.join('|').toStdString();
  EXPECT_EQ(boxes_.messages[1], kNotice);
  server.stop();
  EXPECT_EQ(server.commands().count(QStringLiteral("RETR")), 2);
}

TEST_F(FirmwareCheckTest, AServerDownAtOneConnectIsAskedAgainAtTheNext) {
  int port = 0;
  {
    LocalFtpServer first(serverRoot_.path());
    port = first.port();
  }
  ASSERT_GT(port, 0);
  FirmwareServer down{QStringLiteral("127.0.0.1"), port, QStringLiteral("reader"), QStringLiteral("s3cret"), false,
                      3000, 5000};
  QStringList told;
  FirmwareVersionList list(down, [&](const QString& text) { told << text; });
  setup_.firmwareVersions = &list;
  auto form = makeListedForm();

  reconnect(*form);
  ASSERT_TRUE(list.waitUntilFetched(20s));
  QTest::qWait(200);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << "a list that could not be read tells no version";
  EXPECT_EQ(told.size(), 1);

  LocalFtpServer back(serverRoot_.path(), {QStringLiteral("--port"), QString::number(port)});
  ASSERT_EQ(back.port(), port);
  reconnect(*form);
  ASSERT_TRUE(noticesShown(1)) << boxes_.messages.join('|').toStdString();
  EXPECT_EQ(boxes_.messages[0], kNotice);
}

}  // namespace
}  // namespace orva::testing
