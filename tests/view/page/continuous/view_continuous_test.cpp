// Continuous capture on simulated meters and the page's periodic engine, the page stood in for
// by a host that notes what it is asked: refused starts, cycles written into the starting
// capture's entries, stop, a meter pulled mid-run, a cycle short of results, entries removed
// while the capture runs, and restarts over other meters that never put a result at another
// meter's entry.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "view/page/view_continuous.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "app/language/fixed_texts.h"
#include "data/queues/sp_tank_q.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace orva {
namespace {

// Runs ViewContinuousCapture against simulated meters and the real periodic engine, with a host
// that records each request in place of the page. A start makes one queue entry per device, in
// device order, and references it in the queue's latestEntries. The engine's worker then measures
// in cycles on its own thread and hands over results in ring slots; a timer tick takes a complete
// cycle, writes it into those entries and asks the host to draw once. Meters must be plugged in
// before the start.
class NotingHost final : public ContinuousCaptureHost {
 public:
  explicit NotingHost(TSPTankQMgr& queue) : queue_(queue) {}

  const std::vector<std::shared_ptr<DeviceContext>>& CaptureDevices() const override { return devices; }
  // An empty result per meter, as the page's capture files one entry per meter.
  TSPTankQItem* CaptureOnce() override {
    // Counted before the failure is decided, so a refused start still shows that a capture was
    // tried.
    ++captures;
    if (captureFails) return nullptr;
    TSPTankQItem* last = nullptr;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      auto result = ColourResultCreate();
      const std::string_view serial = DeviceTextView(devices[i]->serialNumber);
      // Length and data are passed separately because a string view need not end in a zero.
      last = queue_.AddMeasurement(*result, u"PY310A",
                                   QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size())));
      // The index is the link between a meter and its entry: place i belongs to device i.
      queue_.latestEntries[i] = last;
      ColourResultFree(std::move(result));
    }
    return last;
  }
  void RefreshCycle(std::span<TSPTankQItem* const> entries) override {
    ++cyclesDrawn;
    for (const TSPTankQItem* entry : entries) {
      refreshed.append(entry->name);
      shownSeries.append(entry->name);
      // Copies, so that a test can later tell whether an entry was changed after it was last
      // drawn.
      lastCct[entry->name] = entry->result->cct;
      lastTimeText[entry->name] = entry->timeText;
    }
  }
  void HideSeries(const QString& name) override { hiddenSeries.append(name); }
  void ClearArea() override { ++areasCleared; }
  void SearchCurrentPeak() override { ++peakSearches; }
  void SetCaptureButtons(bool running) override { buttonsRunning = running; }
  void StartResultTimer() override { timerStopped = false; }
  void StopResultTimer() override { timerStopped = true; }
  void ShowMessage(const QString& text) override { messages.append(text); }
  // Returns the key in angle brackets, so a test sees which text was asked for without loading a
  // language.
  QString LanguageText(const char* key) const override { return QLatin1Char('<') + QLatin1String(key) + u'>'; }
  QString LanguageText(const FixedText& text) const override { return QLatin1String(text.english); }
  bool AutomaticExposure() const override { return automatic; }
  // The automatic value differs from the fixed one, so the number in the worker tells which of
  // them was used at the start.
  std::int32_t GetExposureCode() override { return automatic ? 13 : exposure; }

  std::vector<std::shared_ptr<DeviceContext>> devices;
  bool captureFails = false;
  bool automatic = true;
  std::int32_t exposure = 100;
  int captures = 0;
  int areasCleared = 0;
  int peakSearches = 0;
  int cyclesDrawn = 0;
  bool buttonsRunning = false;
  bool timerStopped = false;
  QStringList refreshed, shownSeries, hiddenSeries, messages;
  // What each entry held when it was last drawn.
  std::map<QString, std::uint32_t> lastCct;
  std::map<QString, QString> lastTimeText;

 private:
  TSPTankQMgr& queue_;
};

// The members are public because the set-up functions of the refused starts reach into the fixture
// from outside.
class ContinuousCapture : public ::testing::Test {
 public:
  // A failure here is fatal and keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(DevMgrStart(bridge, 0, 300, clock)); }
  void TearDown() override {
    // The order matters: the capture uses the engine and the engine uses the meters, so each is
    // stopped before what it relies on. StopCapture is also reached by tests that have stopped
    // already or never started.
    capture.StopCapture();
    ChkTankQQuit(*engine);
    DevMgrStop();
  }

  void plug(const std::string& serial, const char* model = "PY310A", const SimLightSource& lamp = SimWhiteLed(5)) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.usbSerial = "USB-" + serial;
    // The two serial numbers differ on purpose: the device manager is asked by the USB one, while
    // the queue entries carry this one.
    config.serialNumber = serial;
    config.busyPolls = 0;
    auto meter = bridge->plug(config);
    // Sensor and lamp are set before the manager polls, so the meter is complete when it is found.
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(lamp);
    });
    // The manager learns of the new meter here; the lookup on the next line depends on it.
    DevMgrPoll();
    host.devices.push_back(DevMgrFind(config.usbSerial));
    ASSERT_NE(host.devices.back(), nullptr);
  }
  void plugMeters(int count) {
    for (int n = 1; n <= count; ++n) plug("M" + std::to_string(n));
  }
  // The result timer ticked until a tick ends as asked or the capture stops (at most a minute of
  // real time: the simulated meters measure in real time, the engine waits on the test clock).
  ContinuousTick tickUntil(ContinuousTick wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      const ContinuousTick tick = capture.Timer1Timer();
      // A lost connection ends the wait early, since no further cycle will come. Skipped and idle
      // ticks are passed over unless asked for, and running out of time gives Idle, so callers
      // must check the answer.
      if (tick == wanted || tick == ContinuousTick::ConnectionLost) return tick;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ContinuousTick::Idle;
  }
  // The engine's worker holds a complete cycle for the page.
  void waitForReadyCycle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits without ticking, because a tick would take the cycle that the caller wants to find
    // untouched.
    while (!engine->worker.cycleReady && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(engine->worker.cycleReady);
  }
  std::vector<QString> names() const {
    std::vector<QString> out;
    for (const auto& entry : queue.Entries()) out.push_back(entry->name);
    return out;
  }

  // Members are built in this order and destroyed in reverse. The clock comes first because the
  // bridge and the engine are made with it, and the capture last because it is made with the host,
  // queue, engine and both flags.
  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  TSPTankQMgr queue;
  NotingHost host{queue};
  std::unique_ptr<TChkTankQ> engine = ChkTankQCreate(clock);
  std::int32_t running = 0;
  std::uint8_t connectionLost = 0;
  ViewContinuousCapture capture{host, queue, *engine, running, connectionLost};
};

// One case: how the fixture is prepared, then the messages and the number of capture attempts
// expected.
struct RefusedStart {
  const char* name;
  std::function<void(ContinuousCapture&)> setUp;
  QStringList messages;
  int captures;
};

class ARefusedStart : public ContinuousCapture, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(ARefusedStart, PutsTheButtonUpAndLeavesTheEngineAlone) {
  GetParam().setUp(*this);
  // Set to true beforehand, so that false afterwards proves the host was told to release the
  // button.
  host.buttonsRunning = true;
  capture.ButtonClicked(true);
  EXPECT_EQ(host.messages, GetParam().messages);
  EXPECT_EQ(host.captures, GetParam().captures);
  EXPECT_FALSE(host.buttonsRunning) << "the button is put up";
  EXPECT_EQ(running, 0);
  EXPECT_FALSE(engine->running);
  EXPECT_TRUE(capture.firstStart()) << "the engine was not started";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARefusedStart,
    ::testing::Values(
        RefusedStart{"NoMeter", [](ContinuousCapture&) {}, {QStringLiteral("<M_DEV_CONNECT_FIRST>")}, 0},
        RefusedStart{"ASensorHeadMissingOnTheSecondMeter",
                     [](ContinuousCapture& t) {
                       // The first meter is in order and only the second lacks its head, so
                       // looking at the first alone would not refuse this start. The refusal comes
                       // before any capture, hence the count of 0.
                       t.plug("A");
                       t.plug("H", "TZ310A");
                       t.bridge->meters().back()->withOptics(
                           [](SimOptics& optics) { optics.setSensorHeadAttached(false); });
                     },
                     {QStringLiteral("Sensor is not connected. Please check it first.")},
                     0},
        RefusedStart{"TheStartingCaptureMadeNothing",
                     [](ContinuousCapture& t) {
                       t.plug("A");
                       // The only case that gets as far as the starting capture: one attempt, no
                       // entry and no message.
                       t.host.captureFails = true;
                     },
                     {},
                     1}),
    [](const ::testing::TestParamInfo<RefusedStart>& info) { return std::string(info.param.name); });

TEST_F(ContinuousCapture, TwoMetersRefreshTheirStartingEntriesCycleAfterCycleUntilStopped) {
  plugMeters(2);
  capture.ButtonClicked(true);
  ASSERT_EQ(running, 1);
  EXPECT_TRUE(host.buttonsRunning);
  EXPECT_EQ(host.areasCleared, 1);
  EXPECT_TRUE(engine->running);
  EXPECT_FALSE(capture.firstStart());
  // This is the host's automatic exposure code, handed to the worker at the start.
  EXPECT_EQ(engine->worker.integrationTime, 13u);
  EXPECT_TRUE(engine->worker.autoExposure);
  const std::vector<QString> started = names();
  ASSERT_EQ(started.size(), 2u);
  // The pointers stay in use for the whole test, because cycles rewrite these entries and do not
  // replace them.
  const TSPTankQItem* first = queue.latestEntries[0];
  const TSPTankQItem* second = queue.latestEntries[1];
  ASSERT_EQ(first->result->cct, 0u) << "the stand-in's capture files empty results";

  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
    EXPECT_EQ(names(), started) << "no entry is added while the capture runs";
    EXPECT_EQ(host.refreshed, (QStringList{started[0], started[1]}));
    EXPECT_EQ(host.shownSeries, host.refreshed);
    // Once per cycle and not once per meter, so after cycle 3 the count is 3 although 6 results
    // came in.
    EXPECT_EQ(host.peakSearches, cycle);
    EXPECT_EQ(host.cyclesDrawn, cycle) << "the page draws once for the whole cycle";
    // Emptied so that the next pass sees only the names of its own cycle.
    host.refreshed.clear();
    host.shownSeries.clear();
  }
  for (const TSPTankQItem* entry : {first, second}) {
    EXPECT_GT(entry->result->cct, 2000u) << "each entry holds its meter's last measurement";
    EXPECT_EQ(entry->measured, 1);
    EXPECT_EQ(entry->flags, 0) << "the State reads false after each refresh";
  }

  // The exposure changed during the run reaches the following cycles.
  capture.SetWorkerExposure(false, 50);
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  // The second refresh is the one that counts: a cycle already measured or under way when the
  // exposure changed may still carry the old value.
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  EXPECT_EQ(first->result->integrationTime, 50);
  EXPECT_EQ(second->result->integrationTime, 50);

  // Kept as addresses, so that the second run can be shown to use the same slot objects and not
  // merely as many.
  std::set<TChkTankQSlot*> slotsOfFirstRun;
  for (const auto& slot : engine->resultSlots) slotsOfFirstRun.insert(slot.get());
  capture.ButtonClicked(false);
  EXPECT_EQ(running, 0);
  EXPECT_FALSE(host.buttonsRunning);
  EXPECT_FALSE(engine->running);
  EXPECT_EQ(host.hiddenSeries, QStringList{started[0]}) << "the last meter's line stays drawn";
  host.refreshed.clear();
  // A timer tick that arrives after the stop must neither draw nor report anything.
  EXPECT_EQ(capture.Timer1Timer(), ContinuousTick::Idle);
  EXPECT_TRUE(host.refreshed.isEmpty());
  EXPECT_TRUE(host.messages.isEmpty());

  // A second start makes new entries and reuses the engine's slots.
  capture.ButtonClicked(true);
  ASSERT_EQ(running, 1);
  // Two entries from the first start and two from the second; the numbering goes on, so the new
  // ones are 0002 and 0003.
  EXPECT_EQ(queue.Entries().size(), 4u);
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  EXPECT_EQ(host.refreshed, (QStringList{QStringLiteral("0002"), QStringLiteral("0003")}));
  std::set<TChkTankQSlot*> slotsOfSecondRun;
  for (const auto& slot : engine->resultSlots) slotsOfSecondRun.insert(slot.get());
  EXPECT_EQ(slotsOfSecondRun, slotsOfFirstRun);
}

TEST_F(ContinuousCapture, AMeterPulledMidRunStopsTheCaptureOnceAndQueuesNothingOfTheFailedCycle) {
  plugMeters(2);
  capture.ButtonClicked(true);
  // One good cycle first, so the host holds a time text and a colour temperature to compare with
  // after the failure.
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  const TSPTankQItem* first = queue.latestEntries[0];

  bridge->unplug("USB-M2");
  ASSERT_EQ(tickUntil(ContinuousTick::ConnectionLost), ContinuousTick::ConnectionLost);
  EXPECT_EQ(host.messages, QStringList{QStringLiteral("Connection error! Please connect your devices again.")});
  EXPECT_EQ(running, 0);
  EXPECT_EQ(connectionLost, 1);
  EXPECT_TRUE(host.timerStopped);
  EXPECT_FALSE(host.buttonsRunning);
  EXPECT_EQ(host.hiddenSeries, QStringList{first->name.text()});
  // The first meter was still plugged in and may have measured in the failed cycle. A cycle counts
  // only as a whole, so its entry must read exactly as last drawn.
  EXPECT_EQ(first->timeText.text(), host.lastTimeText[first->name]) << "the failed cycle's result of the first meter is not used";
  EXPECT_EQ(first->result->cct, host.lastCct[first->name]);
  EXPECT_EQ(queue.Entries().size(), 2u);
  EXPECT_EQ(engine->worker.ring.FullCount(), 0u) << "the failed cycle's slots went back";
  // The ring has two slots per meter, 2 * 2 = 4, and all of them must be free again.
  EXPECT_EQ(engine->worker.ring.EmptyCount(), 4u);

  EXPECT_EQ(capture.Timer1Timer(), ContinuousTick::Idle);
  EXPECT_EQ(host.messages.size(), 1) << "the message comes once";
}

TEST_F(ContinuousCapture, ACycleShortOfResultsIsDroppedWithEverySlotReturnedAndTheNextOneCounts) {
  plugMeters(3);
  capture.ButtonClicked(true);
  waitForReadyCycle();
  // One result of the cycle goes missing between the worker and the page.
  TFFRing& ring = engine->worker.ring;
  // One full slot per meter: the cycle is complete before the test interferes.
  ASSERT_EQ(ring.FullCount(), 3u);
  TChkTankQSlot* missing = ring.GetFull();
  // The slot goes back as empty, so the ring stays whole, but the cycle is still marked ready with
  // two results where three are due.
  ring.PutEmpty(missing);

  EXPECT_EQ(capture.Timer1Timer(), ContinuousTick::Skipped);
  EXPECT_TRUE(host.refreshed.isEmpty());
  for (const TSPTankQItem* entry : queue.latestEntries) {
    // The array has places for more meters than are plugged in; the unused ones are null.
    if (!entry) continue;
    EXPECT_EQ(entry->result->cct, 0u) << "nothing of the short cycle was written";
  }
  EXPECT_EQ(running, 1);
  // A short cycle does not end the capture; the next complete one is used as usual.
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  EXPECT_EQ(host.refreshed.size(), 3);
  capture.StopCapture();
  // The engine's stop returns once the run is over; the worker may still end its cycle.
  while (engine->worker.busy) std::this_thread::yield();
  // Three meters with two slots each make 6. Only the sum is fixed, because the worker's last
  // cycle may have left some of them full.
  EXPECT_EQ(ring.FullCount() + ring.EmptyCount(), 6u) << "no slot was lost to the ring";
}

TEST_F(ContinuousCapture, EntriesRemovedOrMissingDuringTheRunAreSkippedWhileTheOthersGoOn) {
  plugMeters(3);
  capture.ButtonClicked(true);
  ASSERT_EQ(running, 1);
  const QString kept = queue.latestEntries[1]->name;
  // The first and the third meters' entries are removed; the second stays.
  queue.Remove(queue.latestEntries[0]->name.text());
  // Removing an entry also clears the queue's reference to it, which is how the capture knows to
  // pass over that meter.
  EXPECT_EQ(queue.latestEntries[0], nullptr);
  queue.Remove(queue.latestEntries[2]->name.text());

  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  // All three meters still deliver, but only the result whose entry exists is written and drawn.
  EXPECT_EQ(host.refreshed, QStringList{kept});
  EXPECT_EQ(queue.latestEntries[2], nullptr) << "no reference outlives its entry";
  ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
  // The list was not emptied in between, so it holds the name once for each of the two cycles.
  EXPECT_EQ(host.refreshed, (QStringList{kept, kept}));
  capture.ButtonClicked(false);
  // With all entries present the first two lines would be hidden and the last meter's kept; the
  // first is gone, so the second alone remains.
  EXPECT_EQ(host.hiddenSeries, QStringList{kept}) << "the removed entry has no line to hide";
}

// Sixteen meters, each under a lamp of its own colour temperature. The capture is stopped right
// after a cycle, while the next is under way, and started again over 15 of them, all 16 in the
// other order, or a few; every entry a cycle refreshes holds its own meter's light, and the cycle
// has one result for each meter of the new run.
TEST_F(ContinuousCapture, RestartsOverOtherMetersPutEveryResultAtItsOwnMetersEntry) {
  constexpr int kMeters = 16;
  std::map<QString, std::uint32_t> lampOf;
  for (int k = 0; k < kMeters; ++k) {
    // From 2400 to 6900 in steps of 300, so a result at the wrong entry shows in its colour
    // temperature.
    const std::uint32_t kelvin = 2400 + 300 * static_cast<std::uint32_t>(k);
    const std::string serial = "M" + std::to_string(k);
    plug(serial, "PY310A", SimPlanckianLamp(kelvin, 5));
    lampOf[QString::fromStdString(serial)] = kelvin;
  }
  // A copy, because the host's own list is replaced at each restart.
  const std::vector<std::shared_ptr<DeviceContext>> all = host.devices;
  const std::vector<std::shared_ptr<DeviceContext>> fifteen(all.begin(), all.begin() + 15);
  const std::vector<std::shared_ptr<DeviceContext>> reversed(all.rbegin(), all.rend());
  const std::vector<std::shared_ptr<DeviceContext>> few = {all[9], all[2], all[14]};
  // Neighbouring runs differ in number or order of meters, also when the list starts over, so an
  // index kept from the previous run would point at another meter.
  const std::vector<std::shared_ptr<DeviceContext>>* runs[] = {&fifteen, &reversed, &fifteen, &few, &reversed};
  for (int restart = 0; restart < 10; ++restart) {
    SCOPED_TRACE(::testing::Message() << "restart " << restart);
    host.devices = *runs[restart % std::size(runs)];
    capture.ButtonClicked(true);
    ASSERT_EQ(running, 1);
    for (int cycle = 0; cycle < 2; ++cycle) {
      host.refreshed.clear();
      ASSERT_EQ(tickUntil(ContinuousTick::Refreshed), ContinuousTick::Refreshed);
      // Exactly one refresh per meter of this run: a result left over from a larger run, or one
      // lost, changes the count.
      ASSERT_EQ(host.refreshed.size(), static_cast<qsizetype>(host.devices.size()));
      for (const QString& name : host.refreshed) {
        const TSPTankQItem* entry = queue.Find(name);
        ASSERT_NE(entry, nullptr);
        // The lamp is looked up by the serial in the entry and not by position, so the check holds
        // for every order of meters.
        const double kelvin = lampOf.at(entry->serial.text());
        // Three percent is 72 at 2400 and 207 at 6900, below the 300 between neighbouring lamps.
        EXPECT_NEAR(entry->result->cct, kelvin, 0.03 * kelvin) << entry->serial.text().toStdString();
      }
    }
    // Stops straight after a refresh, when the worker may be busy with the next cycle; none of its
    // results may turn up in the following run.
    capture.ButtonClicked(false);
    ASSERT_EQ(running, 0);
  }
}

}  // namespace
}  // namespace orva
