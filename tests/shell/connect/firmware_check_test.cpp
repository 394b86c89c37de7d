// The firmware check of a connect against the installation's list on an FTP server started on
// 127.0.0.1: the list comes off the user-interface thread, so a slow server never holds a connect.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>

#include "app/firmware/firmware_version_list.h"
#include "tests/app/firmware/local_ftp_server.h"
#include "tests/shell/connect/connect_support.h"

namespace orva::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(ConnectTest, ConnectReturnsAtOnceWhileTheVersionServerHasNotGreeted) {
  QTemporaryDir serverRoot;
  ASSERT_TRUE(QDir(serverRoot.path()).mkpath(QStringLiteral("DB/uploads/SW")));
  ASSERT_TRUE(writeFile(serverRoot.filePath(QStringLiteral("DB/uploads/SW/versions.ini")),
                        "[FIRMWARE_ORVA]\r\nORVA ONE=1.0.6.0\r\n"));
  LocalFtpServer server(serverRoot.path(), {QStringLiteral("--hold")});
  ASSERT_GT(server.port(), 0);
  FirmwareServer slow = server.server();
  slow.connectTimeoutMs = 60000;
  slow.transferTimeoutMs = 60000;
  FirmwareVersionList list(slow, {});
  setup_.firmwareVersions = &list;
  SimMeterConfig meter = brandMeter(1);
  meter.identity.firmwareMajor = 1;
  meter.identity.firmwareMinor = 0;
  meter.identity.firmwareBuild = 5;
  bridge_->plug(meter);
  auto form = makeListedForm();
  select(*form, 0);

  form->btnConnectClick();
  EXPECT_EQ(form->connectedState(), 1);
  EXPECT_FALSE(list.waitUntilFetched(0ms)) << "the server has not even greeted yet";
  EXPECT_TRUE(boxes_.messages.isEmpty()) << "no list yet, no notice";

  server.release();
  ASSERT_TRUE(list.waitUntilFetched(20s));
  form->btnDisconnectClick();
  select(*form, 0);
  form->btnConnectClick();
  ASSERT_EQ(boxes_.messages.size(), 1);
  EXPECT_TRUE(boxes_.messages[0].endsWith(QStringLiteral("Last Version:1.0.6.0"))) << boxes_.messages[0].toStdString();
}

}  // namespace
}  // namespace orva::testing
