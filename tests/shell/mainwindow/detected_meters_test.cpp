// The main window on the instrument library's device manager with simulated meters in the
// process: the device tree lists the brand's meters, follows them as they come and go and
// follows the language; the close stops the library after saving, its thread joined.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "shell/instrument_device_manager.h"
#include "instrument/device/device_manager.h"
#include "test_support.h"
#include "tests/app/support/sim_meters.h"

namespace orva::testing {
namespace {

// Captions come in tree order, so comparing the list also checks the order of the meters.
QStringList nodeTexts(const QTreeWidget& tree) {
  QStringList texts;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
  return texts;
}

QStringList childLines(const QTreeWidgetItem* node) {
  QStringList lines;
  for (int i = 0; i < node->childCount(); ++i) lines << node->child(i)->text(0);
  return lines;
}

// The brand's meter number n, with an identity of the test's own.
SimMeterConfig brandMeter(int number, float spectrumGain) {
  SimMeterConfig config = SimBrandMeterConfig(number);
  config.identity.startWavelength = 380;
  config.identity.endWavelength = 780;
  config.identity.firmwareMajor = 1;
  config.identity.firmwareMinor = 2;
  config.identity.firmwareBuild = 3;
  // This gain is the one the tree shows as "SPD gain": 0.875 for the second meter reads "0.8750".
  config.stored.userGains[3] = spectrumGain;
  return config;
}

SimMeterConfig modelMeter(const char* model, int number) {
  // An unknown model fails the test here, and the default profile below keeps the empty optional
  // from being read.
  const std::optional<SimModelProfile> profile = SimFindModelProfile(model);
  EXPECT_TRUE(profile.has_value()) << model;
  return SimModelMeterConfig(profile.value_or(SimModelProfile{}), number);
}

// The window on the library with two of the brand's meters plugged in. The test runs the
// library's polling passes itself.
class DetectedMeters : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    writeLanguageFile(readFile(shippedLanguageFile()));
    // Plugging alone opens nothing; a meter reaches the library's list with the next polling pass.
    bridge_->plug(first_);
    bridge_->plug(second_);
    // Has to be set before makeForm, since the form takes its device manager from the setup.
    setup_.deviceManager = &manager_;
  }

  // One pass of the library's polling, then one tick of the window's 50 ms timer.
  static void pollAndTick(TForm1& form) {
    // The poll brings the library's list up to date and the tick carries it into the tree. The
    // other way round, the tree would lag one pass behind.
    DevMgrPoll();
    form.TimerDevRefreshTimer();
  }

  const SimMeterConfig first_ = brandMeter(1, 1.0f);
  const SimMeterConfig second_ = brandMeter(2, 0.875f);
  // Declared before the manager because members are initialised in declaration order and the
  // manager takes the bridge. The test keeps its own share to plug and unplug meters while the
  // manager runs.
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  InstrumentDeviceManager manager_{bridge_, clock_, InstrumentDeviceManager::Polling::Caller};
};

TEST_F(DetectedMeters, TwoBrandMetersAreListedAsOrvaOneWithSerialAndRange) {
  auto form = makeForm();
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 0) << "nothing is open before the first pass";
  pollAndTick(*form);

  EXPECT_EQ(nodeTexts(*form->tvDeviceList), (QStringList{"ORVA0001", "ORVA0002"}));
  EXPECT_EQ(form->deviceTree()->nodeCount(), 2);
  // Version 1.2.3 and the range 380 to 780 come from brandMeter.
  EXPECT_EQ(childLines(form->tvDeviceList->topLevelItem(0)),
            (QStringList{"Serial number : SIMUSB0001", "Model : ORVA ONE", "FWVer:1.2.3",
                         "Start wavelength (nm) : 380", "End wavelength (nm) : 780", "SPD gain : 1.0000"}));
  EXPECT_EQ(childLines(form->tvDeviceList->topLevelItem(1)),
            (QStringList{"Serial number : SIMUSB0002", "Model : ORVA ONE", "FWVer:1.2.3",
                         "Start wavelength (nm) : 380", "End wavelength (nm) : 780", "SPD gain : 0.8750"}));
  ASSERT_EQ(form->detectedDevices().size(), 2u);
  // The library's record carries the shown name, for every page that compares it.
  EXPECT_EQ(DeviceTextView(DevMgrFind("SIMUSB0001")->modelName.get()), "ORVA ONE");

  // The mark is set straight in the library's record, and no tick follows. The suffix therefore
  // has to come from ApplyLanguage, called with the language already in use.
  DevMgrFind("SIMUSB0002")->connectedMark = 1;
  form->ApplyLanguage(form->languageCode());
  EXPECT_EQ(nodeTexts(*form->tvDeviceList), (QStringList{"ORVA0001", "ORVA0002(connected)"}));
}

TEST_F(DetectedMeters, OnlyTheBrandsMetersAreListedAndTheOthersStayOpen) {
  const SimMeterConfig plain = modelMeter("TZ840A", 3);
  const SimMeterConfig renamed = modelMeter("RU310A", 4);
  bridge_->plug(plain);
  bridge_->plug(renamed);
  auto form = makeForm();
  pollAndTick(*form);

  EXPECT_EQ(nodeTexts(*form->tvDeviceList), (QStringList{"ORVA0001", "ORVA0002"}));
  EXPECT_EQ(form->detectedDevices().size(), 2u);
  // Four meters are open but two are listed, so the brand filter acts on the window's list and
  // does not close the others.
  EXPECT_EQ(DevMgrSnapshot().size(), 4u);
  EXPECT_EQ(DeviceTextView(DevMgrFind(plain.usbSerial)->modelName.get()), "TZ840A");
  // A model's own name and the library's name for it can differ: the meter made from the RU310A
  // profile is recorded as RU-947.
  EXPECT_EQ(DeviceTextView(DevMgrFind(renamed.usbSerial)->modelName.get()), "RU-947");
}

TEST_F(DetectedMeters, AnUnpluggedMeterLeavesTheTreeWithinAPollAndComesBackLast) {
  auto form = makeForm();
  pollAndTick(*form);
  ASSERT_EQ(form->tvDeviceList->topLevelItemCount(), 2);

  ASSERT_TRUE(bridge_->unplug(first_.usbSerial));
  pollAndTick(*form);
  EXPECT_EQ(nodeTexts(*form->tvDeviceList), QStringList{"ORVA0002"});
  ASSERT_EQ(form->detectedDevices().size(), 1u);
  EXPECT_EQ(DeviceTextView(form->detectedDevices().front()->usbSerial), "SIMUSB0002");

  // Plugged in again, it is opened after the meter that stayed.
  bridge_->plug(first_);
  pollAndTick(*form);
  EXPECT_EQ(nodeTexts(*form->tvDeviceList), (QStringList{"ORVA0002", "ORVA0001"}));

  // Both meters go between two passes, so a single poll and tick must empty the tree and the
  // device list together.
  bridge_->unplug(first_.usbSerial);
  bridge_->unplug(second_.usbSerial);
  pollAndTick(*form);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 0);
  EXPECT_TRUE(form->detectedDevices().empty());
}

TEST_F(DetectedMeters, ATickWithoutAChangeLeavesTheTreeAsItIs) {
  auto form = makeForm();
  pollAndTick(*form);
  // Keeps the node's address: a tree that was rebuilt would hold new items and lose the selection.
  // The pointer is compared later, not followed.
  QTreeWidgetItem* second = form->tvDeviceList->topLevelItem(1);
  form->tvDeviceList->setCurrentItem(second);
  pollAndTick(*form);
  EXPECT_EQ(form->tvDeviceList->topLevelItem(1), second);
  EXPECT_EQ(form->deviceTree()->GetSelectedDevice(), form->detectedDevices()[1]);
}

TEST_F(DetectedMeters, TheWindowsTimerRefreshesTheTree) {
  auto form = makeForm();
  EXPECT_TRUE(form->TimerDevRefresh->isActive());
  EXPECT_EQ(form->TimerDevRefresh->interval(), 50);
  // The same timer without its period, so that the test does not wait for it.
  form->TimerDevRefresh->setInterval(0);
  // The poll is run by hand, but the tick is not: the tree can fill only through the timer and the
  // event loop.
  DevMgrPoll();
  // The limit of 100 rounds turns a timer that never fires into a failed check instead of a hang.
  for (int turn = 0; turn < 100 && form->tvDeviceList->topLevelItemCount() == 0; ++turn)
    QCoreApplication::processEvents();
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
}

TEST_F(DetectedMeters, TheTreeIsInTheWindowsLanguageAndApplyingItRefillsTheMarks) {
  // The added section translates five captions, enough for what is compared below: the first two
  // detail lines and the connected suffix.
  writeLanguageFile(readFile(shippedLanguageFile()) +
                    "\n[DEU]\nM_SERIAL_NUMBER=Seriennummer\nM_MODEL=Modell\nM_START_WAVELENGTH=Anfang (nm)\n"
                    "M_END_WAVELENGTH=Ende (nm)\nM_DEV_CONNECTED=verbunden\n");
  // Written before the form is made, so the first fill of the tree is already in German without a
  // call to ApplyLanguage.
  writeSettings("[GLOBAL_INFO]\nLANG=DEU\n");
  auto form = makeForm();
  pollAndTick(*form);
  EXPECT_EQ(childLines(form->tvDeviceList->topLevelItem(0)).mid(0, 2),
            (QStringList{"Seriennummer : SIMUSB0001", "Modell : ORVA ONE"}));

  DevMgrFind(second_.usbSerial)->connectedMark = 1;
  form->ApplyLanguage(form->languageCode());
  EXPECT_EQ(nodeTexts(*form->tvDeviceList), (QStringList{"ORVA0001", "ORVA0002(verbunden)"}));
  // A connected meter is marked twice, by the suffix and by a bold caption; the other node must
  // have neither.
  EXPECT_FALSE(form->tvDeviceList->topLevelItem(0)->font(0).bold());
  EXPECT_TRUE(form->tvDeviceList->topLevelItem(1)->font(0).bold());
}

TEST(DetectedMetersWithoutBridge, TheListStaysEmpty) {
  // Locals are destroyed in reverse order, so the form goes before the manager, clock and prompts
  // it holds pointers to.
  ScratchDataHome home;
  ScriptedPrompts prompts;
  platform::ManualClock clock;
  // With a null bridge there is nothing to find: the pass and the tick below must simply leave the
  // tree empty.
  InstrumentDeviceManager manager(nullptr, clock, InstrumentDeviceManager::Polling::Caller);
  MainFormSetup setup;
  setup.prompts = &prompts;
  setup.clock = &clock;
  setup.deviceManager = &manager;
  TForm1 form(setup);
  DevMgrPoll();
  form.TimerDevRefreshTimer();
  EXPECT_EQ(form.tvDeviceList->topLevelItemCount(), 0);
  EXPECT_TRUE(form.FormClose());
  EXPECT_EQ(DevMgrCurrent(), nullptr);
}

// With the library's own hot-plug thread, as the program runs it.
class DetectedMetersWithHotPlugThread : public DetectedMeters {
 protected:
  // The thread's periods pass on the manual clock; the wait here is for the thread to get
  // its turn, a few milliseconds.
  bool waitForNodes(TForm1& form, int count) {
    // Measures real time, unlike the fixture's manual clock. After 30 seconds the loop gives up
    // and the result is false, so a stuck thread fails the test.
    QElapsedTimer waited;
    waited.start();
    while (form.tvDeviceList->topLevelItemCount() != count && waited.elapsed() < 30000) {
      form.TimerDevRefreshTimer();
      QCoreApplication::processEvents();
    }
    return form.tvDeviceList->topLevelItemCount() == count;
  }

  // Shares the bridge with the inherited manager, so it sees the same two meters. The form uses
  // whichever manager the setup points to.
  InstrumentDeviceManager threadManager_{bridge_, clock_, InstrumentDeviceManager::Polling::Thread};
};

TEST_F(DetectedMetersWithHotPlugThread, ClosingSavesThenStopsTheLibraryWithItsThreadJoined) {
  // Replaces the polled manager that SetUp chose, before makeForm reads the setup.
  setup_.deviceManager = &threadManager_;
  auto form = makeForm();
  form->show();
  ASSERT_TRUE(waitForNodes(*form, 2));
  // Shows that the running thread notices a change, and leaves the second meter as the one still
  // open when the window closes.
  bridge_->unplug(first_.usbSerial);
  ASSERT_TRUE(waitForNodes(*form, 1));

  // This share keeps the library's state alive after the close has cleared the current manager, so
  // its flag, thread and list can still be read.
  const std::shared_ptr<DeviceManager> manager = DevMgrCurrent();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->running);
  // A size other than the usual 1024 width proves that the stored values come from this window at
  // its close.
  form->resize(1100, 760);
  ASSERT_TRUE(form->close());

  EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("1100"));
  EXPECT_EQ(storedSetting("FORM_INFO", "WINHEIGHT"), QStringLiteral("760"));
  EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("ENG"));
  EXPECT_EQ(DevMgrCurrent(), nullptr);
  EXPECT_FALSE(manager->running);
  EXPECT_FALSE(manager->hotPlug.joinable()) << "the hot-plug thread was not joined";
  EXPECT_TRUE(manager->list.empty()) << "a meter was left open";
  // An empty list does not prove that the device itself was closed, so the bridge's record must
  // hold a Close call with the second meter's serial.
  const std::vector<SimCall> calls = bridge_->calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const SimCall& call) {
    return call.op == BridgeOp::Close && call.usbSerial == second_.usbSerial;
  }));
}

}  // namespace
}  // namespace orva::testing
