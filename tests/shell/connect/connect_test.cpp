// Connecting and disconnecting simulated meters: the chosen meters, their clock, the firmware
// check and what the pages and the device page are given.
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QTabWidget>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "connect_support.h"
#include "logging/frame_log.h"
#include "shell/firmware_notice.h"
#include "view/transm/fr_transm.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

// Most tests here plug simulated meters into the bridge, let makeListedForm run one polling pass
// and one timer tick so the window lists them, and then call the window's own connect and
// disconnect handlers. The outcome is read back from four sides: the form's device list, the
// library's connected marks, the commands a meter recorded, and the scripted boxes. Meters must be
// plugged before the poll, or the window does not know them. Two plain tests need no window and
// check the firmware texts and the special-model rule directly.
constexpr std::uint16_t kSetClockOpcode = 0x0009;

// Decodes the payload of the last set-clock command the meter recorded, or gives an empty list
// when it got none. A size of six therefore proves that the clock was sent with all its words.
std::vector<std::int32_t> clockWords(const SimMeter& meter) {
  std::vector<std::int32_t> words;
  for (const SimCommandRecord& command : meter.commands()) {
    if (command.opcode != kSetClockOpcode) continue;
    // Starting afresh for each matching command keeps only the latest setting, so two connects do
    // not add up to twelve words.
    words.clear();
    // Takes little-endian 32-bit words from at most the first 24 bytes, six in all. A shorter
    // payload gives fewer words and is never read past its end: 10 bytes give two.
    for (std::size_t k = 0; k + 4 <= command.payload.size() && k < 24; k += 4)
      words.push_back(static_cast<std::int32_t>(command.payload[k] | command.payload[k + 1] << 8 |
                                                command.payload[k + 2] << 16 | command.payload[k + 3] << 24));
  }
  return words;
}

TEST_F(ConnectTest, TheSelectedMeterIsConnectedAndEveryPageGetsIt) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  // Node 1 is the second meter, so a connect that simply took the first one would fail the serial
  // checks below.
  select(*form, 1);
  form->btnConnectClick();

  EXPECT_EQ(usbSerials(form->connectedDevices()), QStringList{"SIMUSB0002"});
  EXPECT_EQ(form->connectedState(), 1);
  EXPECT_EQ(DevMgrFind("SIMUSB0002")->connectedMark.load(), 1);
  // The mark sits on the library's device, so the meter that was not chosen has to be looked up
  // there; the form's list no longer shows it.
  EXPECT_EQ(DevMgrFind("SIMUSB0001")->connectedMark.load(), 0);
  EXPECT_EQ(usbSerials(form->frmView()->devices()), QStringList{"SIMUSB0002"});
  EXPECT_EQ(form->frameLog()->meter().device, form->connectedDevices().front());
  EXPECT_EQ(form->frmView()->specialModel(), 1) << "the brand's meter is of the special models";
  EXPECT_EQ(form->illuminance(), 1) << "not of the extended models";
  EXPECT_FALSE(form->btnConnect->isEnabled());
  EXPECT_FALSE(form->MultiCheck->isEnabled());
  EXPECT_TRUE(form->btnDark->isEnabled());
  EXPECT_EQ(form->tvDeviceList->topLevelItem(1)->text(0), QStringLiteral("ORVA0002(connected)"));
  EXPECT_FALSE(form->ImgProduct->pixmap().isNull()) << "the connected picture";
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join('|').toStdString();
}

// Two meters are listed but no node is current and MultiCheck is off. The click must leave the
// button enabled, so the user can select a meter and try again.
TEST_F(ConnectTest, NothingSelectedInSingleModeConnectsNothingWithoutAMessage) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  form->btnConnectClick();
  EXPECT_TRUE(form->connectedDevices().empty());
  EXPECT_EQ(form->connectedState(), 0);
  EXPECT_TRUE(form->btnConnect->isEnabled());
  EXPECT_TRUE(boxes_.messages.isEmpty());
}

TEST_F(ConnectTest, MultiDeviceModeConnectsTheFirstAndEveryOpenMeterAfterItInLibraryOrder) {
  for (int i = 1; i <= 3; ++i) {
    SimMeterConfig meter = brandMeter(i);
    meter.identity.firmwareMajor = 1;  // a second-generation firmware is never compared
    bridge_->plug(meter);
  }
  auto form = makeListedForm();
  connectAll(*form);

  // The expected order is the order of plugging, and it matters because the frame log is handed
  // the front device.
  const QStringList all{"SIMUSB0001", "SIMUSB0002", "SIMUSB0003"};
  EXPECT_EQ(usbSerials(form->connectedDevices()), all);
  EXPECT_EQ(markedMeters(), 3);
  EXPECT_EQ(usbSerials(form->frmView()->devices()), all) << "the view measures them all";
  for (const HandedMeter* handed : {&form->frameLog()->meter()}) {
    ASSERT_NE(handed->device, nullptr);
    EXPECT_EQ(DeviceTextView(handed->device->usbSerial), "SIMUSB0001") << "the other pages get the first";
  }
  // The list has no entry for the model, but the lookup is recorded before it is answered, so
  // three meters leave three equal lines while the fetch counter stays at one.
  EXPECT_EQ(versions_.asked, (QStringList{"FIRMWARE_ORVA:ORVA ONE", "FIRMWARE_ORVA:ORVA ONE",
                                          "FIRMWARE_ORVA:ORVA ONE"}))
      << "the list is read for every meter";
  EXPECT_EQ(versions_.refreshes, 1u) << "and asked for once for the connect";
  for (const auto& meter : bridge_->meters()) EXPECT_EQ(clockWords(*meter).size(), 6u) << meter->usbSerial();
}

TEST_F(ConnectTest, EachMeterGetsThePcsClockAsSecondsMinutesHoursDayMonthYear) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  select(*form, 0);
  // The time is read on both sides of the connect, because the clock sent lies somewhere between
  // the two.
  const QDateTime before = QDateTime::currentDateTime();
  form->btnConnectClick();
  const QDateTime after = QDateTime::currentDateTime();

  const std::vector<std::int32_t> words = clockWords(*bridge_->meters().front());
  ASSERT_EQ(words.size(), 6u);
  // The words run from seconds to year, so they are taken backwards: words 5, 4, 3 make the date
  // and 2, 1, 0 the time.
  const QDateTime sent(QDate(words[5], words[4], words[3]), QTime(words[2], words[1], words[0]));
  ASSERT_TRUE(sent.isValid());
  // The meter's clock has whole seconds only, so the lower bound drops its milliseconds. With a
  // start at 12:00:00.700 and 12:00:00 sent, the untrimmed bound would fail a correct clock.
  EXPECT_GE(sent, before.addMSecs(-before.time().msec()));
  EXPECT_LE(sent, after);
}

TEST_F(ConnectTest, SixteenMetersConnectAndSeventeenAreRefused) {
  plugBrandMeters(16);
  auto form = makeListedForm();
  connectAll(*form);
  EXPECT_EQ(form->connectedDevices().size(), 16u);
  EXPECT_TRUE(boxes_.messages.isEmpty());
  // Disconnecting first enables the connect button and MultiCheck again, and clears the marks that
  // are counted after the refusal.
  form->btnDisconnectClick();

  bridge_->plug(brandMeter(17));
  pollAndTick(*form);
  ASSERT_EQ(form->detectedDevices().size(), 17u);
  form->MultiCheck->setChecked(true);
  form->MultiCheckClick();
  form->btnConnectClick();
  EXPECT_EQ(boxes_.messages, QStringList{"Device max size is 16!"});
  EXPECT_TRUE(form->connectedDevices().empty());
  // The refusal is total: no sixteen of the seventeen are taken, and no mark stays behind.
  EXPECT_EQ(markedMeters(), 0);
  EXPECT_TRUE(form->btnConnect->isEnabled());
}

// The limit counts the library's meters, not the rows of the window: 15 listed and 2 unlisted make
// 17 and are refused, although the tree shows only 15.
TEST_F(ConnectTest, MultiDeviceModeNeverTakesMoreThanSixteenWithUnlistedMeters) {
  plugBrandMeters(15);
  bridge_->plug(modelMeter("TZ840A", 21));
  bridge_->plug(modelMeter("TZ840B", 22));
  auto form = makeListedForm();
  ASSERT_EQ(form->detectedDevices().size(), 15u);
  ASSERT_EQ(DevMgrSnapshot().size(), 17u);
  connectAll(*form);
  EXPECT_EQ(boxes_.messages, QStringList{"Device max size is 16!"});
  EXPECT_TRUE(form->connectedDevices().empty());
  EXPECT_EQ(markedMeters(), 0);

  // With one of them gone, the unlisted one after the brand's meters comes along.
  bridge_->unplug(modelMeter("TZ840B", 22).usbSerial);
  // The library and the window learn of the unplugged meter only through a pass and a tick. After
  // that 15 + 1 = 16 just fits, with MultiCheck still set from the first try.
  pollAndTick(*form);
  boxes_.messages.clear();
  form->btnConnectClick();
  EXPECT_EQ(form->connectedDevices().size(), 16u);
  EXPECT_EQ(DeviceTextView(form->connectedDevices().back()->modelName.get()), "TZ840A");
}

// One firmware version, what the version list answers for it, and the exact box text expected. The
// name becomes the test's suffix.
struct FirmwareCase {
  const char* name;
  std::uint8_t major, minor, build, beta;
  const char* latest;  // nullptr: the list lacks the model
  const char* notice;  // nullptr: no notice
};

class FirmwareNotices : public ConnectTest, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(FirmwareNotices, AnOlderFirmwareGetsItsNoticeWithBothVersions) {
  const FirmwareCase& c = GetParam();
  SimMeterConfig meter = brandMeter(1);
  meter.identity.firmwareMajor = c.major;
  meter.identity.firmwareMinor = c.minor;
  meter.identity.firmwareBuild = c.build;
  meter.identity.firmwareBeta = c.beta;
  bridge_->plug(meter);
  // Without an entry the fake list answers with its default "100", which is higher than any
  // version used here.
  if (c.latest) versions_.latest[QStringLiteral("ORVA ONE")] = QString::fromLatin1(c.latest);
  auto form = makeListedForm();
  select(*form, 0);
  form->btnConnectClick();
  EXPECT_EQ(boxes_.messages, c.notice ? QStringList{QString::fromLatin1(c.notice)} : QStringList{});
  EXPECT_EQ(form->connectedState(), 1) << "a notice does not stop the connection";
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareNotices,
    ::testing::Values(
        FirmwareCase{"SecondGenerationNever", 2, 0, 1, 5, nullptr, nullptr},
        FirmwareCase{"OlderThanLatest", 1, 0, 5, 12, "1.0.6.0",
                     "The latest firmware of ORVA ONE is available on Quorvi website!\n"
                     "Current Version: 1.0.5.B12\nLast Version:1.0.6.0"},
        FirmwareCase{"AllPartsEqual", 1, 0, 5, 12, "1.0.5.12", nullptr},
        FirmwareCase{"NewerThanLatest", 1, 2, 0, 0, "1.0.10.0", nullptr},
        FirmwareCase{"ModelMissingFromTheList", 1, 2, 3, 0, nullptr,
                     "The latest firmware of ORVA ONE is available on Quorvi website!\n"
                     "Current Version: 1.2.3\nLast Version:100"},
        FirmwareCase{"ListNotRead", 1, 2, 3, 0, "0", nullptr}),
    [](const ::testing::TestParamInfo<FirmwareCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectTest, WithoutAServerForTheInstallationNoMeterGetsANotice) {
  setup_.firmwareVersions = nullptr;
  SimMeterConfig meter = brandMeter(1);
  // Major version 1 is one that does get compared, so the silence comes from the absent source and
  // not from the second-generation rule.
  meter.identity.firmwareMajor = 1;
  bridge_->plug(meter);
  auto form = makeListedForm();
  select(*form, 0);
  form->btnConnectClick();
  EXPECT_EQ(form->connectedState(), 1);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join('|').toStdString();
}

TEST(FirmwareNoticeTexts, TheVersionAfterItsPrefixAndTheExtendedModelsNotice) {
  // The prefix, the blank after it and the trailing blank and line end are all stripped; a bare
  // prefix gives an empty string.
  EXPECT_EQ(currentFirmwareVersion("FWVer: 1.0.5.B12 \r\n"), QStringLiteral("1.0.5.B12"));
  EXPECT_EQ(currentFirmwareVersion("FWVer:"), QString());
  EXPECT_TRUE(firmwareOfSecondGeneration("FWVer:2.0.1"));
  EXPECT_FALSE(firmwareOfSecondGeneration("FWVer:1.2.0"));
  // With the flag set the text names only the model; neither version passed in appears in it.
  EXPECT_EQ(firmwareNotice(QStringLiteral("TZ840C"), true, QStringLiteral("1.1.6"), QStringLiteral("1.1.7")),
            QStringLiteral("The latest firmware of TZ840C is available now, please contact account manager or "
                           "sales representative about it."));
}

TEST_F(ConnectTest, DisconnectTakesTheMetersBackAndResetsTheDevicePage) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  connectAll(*form);
  ASSERT_FALSE(form->ImgProduct->pixmap().isNull());
  // The box and the caption are put into states that the disconnect must undo, so the checks below
  // cannot pass merely because nothing had changed.
  form->CheckBox1->setEnabled(true);
  form->CheckBox1->setChecked(true);
  form->btnConnect->setText(QStringLiteral("stale"));
  form->btnDisconnectClick();

  EXPECT_TRUE(form->connectedDevices().empty());
  EXPECT_EQ(form->connectedState(), 0);
  EXPECT_EQ(markedMeters(), 0);
  EXPECT_TRUE(form->frmView()->devices().empty());
  EXPECT_EQ(form->frameLog()->meter().device, nullptr);
  EXPECT_TRUE(form->ImgProduct->pixmap().isNull());
  EXPECT_EQ(form->tvDeviceList->topLevelItem(0)->text(0), QStringLiteral("ORVA0001"));
  EXPECT_FALSE(form->tvDeviceList->topLevelItem(0)->font(0).bold());
  EXPECT_TRUE(form->btnConnect->isEnabled());
  EXPECT_TRUE(form->MultiCheck->isEnabled());
  EXPECT_FALSE(form->btnDark->isEnabled());
  EXPECT_FALSE(form->CheckBox1->isEnabled());
  EXPECT_FALSE(form->CheckBox1->isChecked());
  EXPECT_EQ(form->btnConnect->text(), QStringLiteral("Connect")) << "the captions are applied again";
  EXPECT_TRUE(boxes_.messages.isEmpty());

  // A second disconnect finds no meter: it only shows its message and leaves the controls usable.
  form->btnDisconnectClick();
  EXPECT_EQ(boxes_.messages, QStringList{"No meter is connected."});
  EXPECT_TRUE(form->MultiCheck->isEnabled());
}

TEST(SpecialModels, AnyMeterOfTheThreeModelsAndNeverAnEmptyList) {
  EXPECT_FALSE(TForm1::HasSpecialModel({}));
  // Builds a bare device that carries nothing but a model name, which is all the rule looks at.
  const auto meter = [](const char* model) {
    auto device = std::make_shared<DeviceContext>();
    device->modelName.update([&](DeviceText& text) { SetDeviceText(text, model); });
    return device;
  };
  EXPECT_TRUE(TForm1::HasSpecialModel({meter("TZ840A"), meter("QEX470")}));
  EXPECT_TRUE(TForm1::HasSpecialModel({meter("TZ840C")}));
  EXPECT_TRUE(TForm1::HasSpecialModel({meter("ORVA ONE")}));
  // The whole name must match, case included: neither lower case nor a longer name that begins
  // with a special model counts. TZ840A is not special either, so QEX470 alone made the first
  // mixed list true.
  EXPECT_FALSE(TForm1::HasSpecialModel({meter("TZ840A"), meter("orva one"), meter("TZ840CX")}));
}

}  // namespace
}  // namespace orva::testing
