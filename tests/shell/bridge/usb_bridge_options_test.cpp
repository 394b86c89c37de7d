#include "shell/usb_bridge_options.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

namespace orva {
namespace {

using Identities = std::vector<UsbIdentity>;

QStringList& warnings() {
  static QStringList seen;
  return seen;
}

class UsbBridgeOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    warnings().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
      warnings().append(message);
    });
  }
  void TearDown() override { qInstallMessageHandler(previous_); }

  QString settingsWith(const QByteArray& content) {
    const QString path = dir_.filePath(QStringLiteral("ocon.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  QTemporaryDir dir_;
  QtMessageHandler previous_ = nullptr;
};

TEST_F(UsbBridgeOptionsTest, MoreIdentitiesComeFromTheSettingsFile) {
  struct Case {
    QByteArray content;
    Identities identities;
  };
  for (const Case& c :
       {Case{"", {kMeterBridgeIdentity}}, Case{"[USB_INFO]\nDEVICE_IDS=\n", {kMeterBridgeIdentity}},
        Case{"[usb_info]\ndevice_ids = 1234:ABCD, 10c4:ea61 ,0001:0002\n",
             {kMeterBridgeIdentity, {0x1234, 0xabcd}, {0x0001, 0x0002}}}}) {
    const LibusbBridgeOptions options = UsbBridgeOptions(settingsWith(c.content), dir_.path());
    EXPECT_EQ(options.identities, c.identities) << c.content.constData();
  }
  EXPECT_TRUE(warnings().isEmpty()) << warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(UsbBridgeOptionsTest, AMalformedListIsSaidAndOnlyTheStockIdentityIsUsed) {
  const LibusbBridgeOptions options =
      UsbBridgeOptions(settingsWith("[USB_INFO]\nDEVICE_IDS=1234:abcd 10c4ea60\n"), dir_.path());
  EXPECT_EQ(options.identities, Identities{kMeterBridgeIdentity});
  ASSERT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings()[0].contains(QLatin1String("10c4ea60"))) << warnings()[0].toStdString();
  EXPECT_TRUE(warnings()[0].contains(QLatin1String("DEVICE_IDS"))) << warnings()[0].toStdString();
}

TEST_F(UsbBridgeOptionsTest, NoSettingsFileIsTheStockIdentity) {
  EXPECT_EQ(UsbBridgeOptions(QString(), dir_.path()).identities, Identities{kMeterBridgeIdentity});
}

TEST_F(UsbBridgeOptionsTest, NamesTheShippedUdevRuleBesideTheProgramAndItCoversTheStockIdentity) {
  const LibusbBridgeOptions options = UsbBridgeOptions(QString(), QStringLiteral("/opt/orva one/bin"));
  std::string expected = "/opt/orva one/bin/";
  expected += kUdevRuleFile;
  EXPECT_EQ(options.udevRulePath, expected);

  // Appended, not added up: GCC 12 at -O2 takes a sum of temporaries for a write past a string.
  std::string shippedPath = ORVA_FIXTURES_DIR "/../../resources/";
  shippedPath += kUdevRuleFile;
  std::ifstream shipped(shippedPath);
  ASSERT_TRUE(shipped) << "the rule the message names ships in resources/";
  std::stringstream rule;
  rule << shipped.rdbuf();
  EXPECT_NE(rule.str().find("ATTRS{idVendor}==\"10c4\", ATTRS{idProduct}==\"ea61\""), std::string::npos);
}

TEST_F(UsbBridgeOptionsTest, TellsTheUserOnTheErrorOutput) {
  const LibusbBridgeOptions options = UsbBridgeOptions(QString(), dir_.path());
  ASSERT_TRUE(options.notice);
  options.notice("No USB devices can be reached");
  EXPECT_EQ(warnings(), QStringList{QStringLiteral("No USB devices can be reached")});
}

}  // namespace
}  // namespace orva
