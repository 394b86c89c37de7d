// The device page's commands on a connected meter: the spectrum gain, the hidden matrix group and
// the correction-matrix slot.
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/settings/fm_set.h"

#include "instrument/device/command_table.h"
#include "instrument/device/device_settings.h"
#include "tests/shell/connect/connect_support.h"

namespace orva::testing {
namespace {

// Drives the device page's commands through the main window's own click handlers against one
// simulated meter. Every test starts from connectedForm, which plugs, lists, selects and connects
// the meter. The text for the gain box is put in boxes_.answers before the click, and what the
// window asked or said is read from boxes_.queries and boxes_.messages after it. Results are then
// checked against the meter's gains and command counts, the settings held for the device, or the
// window itself.
const QString kBadGain = QStringLiteral("Please input the correct gain.");

struct Gains {
  float x = 0, y = 0, z = 0, spectrum = 0;
};

class DeviceCommandsTest : public ConnectTest {
 protected:
  // The window with one meter of the protocol version connected and selected.
  std::unique_ptr<TForm1> connectedForm(std::uint16_t protocolVersion = 262, const char* model = nullptr) {
    SimMeterConfig config = model ? modelMeter(model, 1) : brandMeter(1);
    config.protocolVersion = protocolVersion;
    meter_ = bridge_->plug(config);
    auto form = makeListedForm();
    select(*form, 0);
    form->btnConnectClick();
    select(*form, 0);
    // Whatever connecting said is dropped, so that a test can compare the whole message list.
    boxes_.messages.clear();
    return form;
  }
  // Callers dereference the result unchecked, so a meter with this serial must be plugged in and
  // known to the device manager.
  static std::shared_ptr<DeviceContext> device() { return DevMgrFind("SIMUSB0001"); }
  static Gains readGains() {
    Gains g;
    EXPECT_TRUE(DevGetUserGains(*device(), g.x, g.y, g.z, g.spectrum));
    return g;
  }
  // The opcode depends on the protocol generation, so it is looked up for the connected device
  // instead of being fixed here.
  std::size_t gainWrites() const {
    return meter_->commandCount(CmdLookupOpcode(device()->protocolGeneration, kCmdSetUserGains));
  }
  static bool treeShows(const TForm1& form, const QString& text) {
    return !form.tvDeviceList->findItems(text, Qt::MatchRecursive | Qt::MatchExactly).isEmpty();
  }

  std::shared_ptr<SimMeter> meter_;
};

TEST_F(DeviceCommandsTest, AGainIsWrittenWithTheXYZGainsAsReadAndShownInTheTree) {
  auto form = connectedForm();
  const Gains before = readGains();
  boxes_.answers = {QStringLiteral("1.25")};
  form->S1Click();

  EXPECT_EQ(boxes_.queries, QStringList{QStringLiteral("Set SPD gain|SPD gain|")});
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join('|').toStdString();
  const Gains after = readGains();
  EXPECT_FLOAT_EQ(after.spectrum, 1.25f);
  // One command carries all four gains, so the other three must come back exactly as they were
  // read before.
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.z, before.z);
  EXPECT_FLOAT_EQ(device()->settings.get().spectrumGain, 1.25f);
  EXPECT_TRUE(treeShows(*form, QStringLiteral("SPD gain : 1.2500")));
}

TEST_F(DeviceCommandsTest, BlanksAroundATypedGainAreTrimmed) {
  struct Case {
    const char* typed;
    float gain;
  };
  auto form = connectedForm();
  // The last case also takes a decimal comma: a tab and 0,75 give 0.75.
  for (const Case& c : {Case{" 2 ", 2.0f}, Case{"1.5\t", 1.5f}, Case{"\t0,75", 0.75f}}) {
    boxes_.messages.clear();
    boxes_.answers = {QLatin1String(c.typed)};
    select(*form, 0);  // a written gain refills the tree
    form->S1Click();
    EXPECT_TRUE(boxes_.messages.isEmpty()) << c.typed;
    EXPECT_FLOAT_EQ(readGains().spectrum, c.gain) << c.typed;
  }
}

TEST_F(DeviceCommandsTest, TextsThatAreNoUsableGainWriteNothing) {
  struct Case {
    const char* typed;
    bool groupShown;
  };
  // Order matters for the first two rows: the first shows the group, so the second proves that it
  // is hidden again. Trailing text spoils a number, so 2x is not taken as 2.
  const Case cases[] = {
      {"grid show", true},  // the hidden word shows the group, then the message as for any text
      {"grid hides", false}, {"abc", false},   {"", false},     {"0", false},  // a gain must be above 0
      {"-2", false},         {"1e39", false},                                  // beyond a 32-bit float
      {"2x", false},         {"1.5 x", false}, {"1..5", false}, {".", false},
  };
  auto form = connectedForm();
  for (const Case& c : cases) {
    boxes_.messages.clear();
    boxes_.answers = {QLatin1String(c.typed)};
    form->S1Click();
    EXPECT_EQ(boxes_.messages, QStringList{kBadGain}) << c.typed;
    EXPECT_EQ(form->GroupBox2->isVisibleTo(form.get()), c.groupShown) << c.typed;
    // The count runs over the whole loop, so one write in an earlier case would fail the later
    // ones too.
    EXPECT_EQ(gainWrites(), 0u) << c.typed;
  }
  boxes_.messages.clear();
  form->S1Click();  // cancelled: the empty text
  EXPECT_EQ(boxes_.messages, QStringList{kBadGain});
}

TEST_F(DeviceCommandsTest, WhenTheGainsCannotBeReadNothingIsWrittenBack) {
  auto form = connectedForm();
  // The last value limits the fault to one use, where the matrix slot test passes kSimEveryTime.
  // The click's read of the gains uses it up, so readGains below succeeds.
  meter_->addStatusFault(
      {SimStatusFaultKind::StatusWord, 0x8001, CmdLookupOpcode(device()->protocolGeneration, kCmdGetUserGains), 0, 1});
  boxes_.answers = {QStringLiteral("1.25")};
  form->S1Click();
  ASSERT_EQ(boxes_.messages.size(), 1);
  EXPECT_NE(boxes_.messages.front(), kBadGain);
  EXPECT_EQ(gainWrites(), 0u);
  EXPECT_FLOAT_EQ(device()->settings.get().spectrumGain, readGains().spectrum);
}

TEST_F(DeviceCommandsTest, AMeterBelowProtocol262IsAskedToUpdateItsFirmware) {
  auto form = connectedForm(261);
  boxes_.answers = {QStringLiteral("1.25")};
  form->S1Click();
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("Please update your firmware.")});
  // The version is checked before the input box opens, so the queued answer is never asked for.
  EXPECT_TRUE(boxes_.queries.isEmpty());
}

TEST_F(DeviceCommandsTest, TheGainMenuOpensOnlyOnConnectedMetersThatHaveTheCommand) {
  struct Case {
    const char* model;
    std::uint16_t protocol;
    bool connect;
    bool menu;
  };
  const Case cases[] = {
      {nullptr, 262, true, true},
      {nullptr, 261, true, false},
      {nullptr, 262, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model ? c.model : "brand") + " " + std::to_string(c.protocol));
    auto form = connectedForm(c.protocol, c.model);
    if (!c.connect) form->btnDisconnectClick();
    select(*form, 0);
    form->tvDeviceListMouseDown(Qt::RightButton);
    EXPECT_EQ(form->PopupMenu1->isVisible(), c.menu);
    form->PopupMenu1->hide();
    // The next case plugs in the same serial, so the window goes first, then the meter, and the
    // poll lets the device manager notice the removal.
    form.reset();
    bridge_->unplug("SIMUSB0001");
    DevMgrPoll();
  }
}

TEST_F(DeviceCommandsTest, TheMatrixSlotIsSelectedInTheFirstConnectedMeter) {
  auto form = connectedForm(kSimLatestProtocolVersion);
  form->sComboBox1->setCurrentIndex(3);
  form->setMatrixClick();
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("set matrix success.")});
  EXPECT_EQ(meter_->commandCount(CmdLookupOpcode(device()->protocolGeneration, kCmdSelectMatrixSlot)), 1u);

  boxes_.messages.clear();
  // Any opcode, every time: the selection fails whichever command the click sends first.
  meter_->addStatusFault({SimStatusFaultKind::StatusWord, 0x8001, kSimAnyOpcode, 0, kSimEveryTime});
  form->setMatrixClick();
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("something are error.")});
}

TEST_F(DeviceCommandsTest, ClosingTheSettingsDialogSendsTheSettingsToEveryConnectedMeter) {
  auto form = connectedForm(kSimLatestProtocolVersion);
  // Changes only the settings held for the device, so that they can match the form's again only if
  // closing the dialog sends them.
  device()->settings.update([](MeasureSettings& settings) {
    settings.synchronousMode = 7;
    settings.mainsFrequency = 1;
  });
  form->show();
  // Queued before the click because the click returns only once the dialog has closed; the timer
  // fires in the dialog's event loop.
  QTimer::singleShot(0, form.get(), [&] { form->settingsDialog()->close(); });
  form->btnSetting->click();
  EXPECT_EQ(device()->settings.get().synchronousMode, form->setting().syncMode);
  EXPECT_EQ(device()->settings.get().mainsFrequency, form->setting().frequency);
  form->hide();
}

}  // namespace
}  // namespace orva::testing
