// The slot calls find the meter of their slot, hold it while they run and let it go after.
#include <gtest/gtest.h>

#include <functional>

#include "instrument/device/device_dark.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_flicker.h"
#include "instrument/device/device_measure.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva {
namespace {

// A call with its other arguments already fixed, so that one loop can run the whole table on a
// chosen slot.
struct SlotCall {
  const char* name;
  std::function<bool(int slot)> call;
};

const SlotCall kSlotCalls[] = {
    {"DevMeasureSingle", [](int slot) { return DevMeasureSingle(nullptr, slot, false, 20); }},
    {"DevMeasureAveraged", [](int slot) { return DevMeasureAveraged(slot, false, 20, 2); }},
    {"DevDarkCalibrate", [](int slot) { return DevDarkCalibrate(slot); }},
    {"DevMeasureFlicker", [](int slot) { return DevMeasureFlicker(slot, true, 0); }},
    {"DevEngineDarkCalibrate", [](int slot) { return DevEngineDarkCalibrate(slot); }},
    {"DevEngineMeasure", [](int slot) { return DevEngineMeasure(slot, false, 20, 1); }},
    {"DevHasCalibrationFiles", [](int slot) { return DevHasCalibrationFiles(slot); }},
};

class SlotCalls : public testing::SimManager {};

TEST_F(SlotCalls, ASlotWithoutAMeterSendsNothingAndFails) {
  const auto meter = plug("A");
  DevMgrPoll();
  ASSERT_EQ(DevMgrSlotOfSerial("A"), 0);
  // Counted after the polling pass, so commands sent while the meter was being opened are left
  // out.
  const std::size_t sent = meter->commands().size();
  for (const SlotCall& c : kSlotCalls) {
    // The meter sits in slot 0, so these four numbers have none: one is negative, one is the next
    // slot and two lie further up.
    for (const int slot : {-1, 1, 15, 16}) EXPECT_FALSE(c.call(slot)) << c.name << " on slot " << slot;
  }
  EXPECT_EQ(meter->commands().size(), sent);
}

// The busy word must come back to what it was before the call: 0 without an outer hold, 1 inside
// one. A call that cleared the word instead of undoing its own hold would leave 0 in the second
// case and let the meter be closed under its holder.
TEST_F(SlotCalls, TheMeterIsHeldOnlyWhileTheCallRunsAndAHoldOutlivesIt) {
  const int slot = plugAndSlot("A");
  // A shared pointer keeps the record in memory but does not hold the meter, so the busy word can
  // still be 0 while the test has it.
  const auto device = DevMgrDeviceAtSlot(slot);
  ASSERT_TRUE(device);
  for (const SlotCall& c : kSlotCalls) {
    // The result is ignored on purpose, as the hold must end whether the call succeeds or fails.
    c.call(slot);
    EXPECT_EQ(device->busyWord, 0) << c.name;
    {
      const DeviceHold hold = DevMgrHoldSlot(slot);
      c.call(slot);
      EXPECT_EQ(device->busyWord, 1) << c.name << " let go of a meter held around it";
    }
    EXPECT_EQ(device->busyWord, 0) << c.name;
  }
}

TEST_F(SlotCalls, TheMeterOfTheSlotMeasures) {
  const int slot = plugAndSlot("A");
  const auto device = DevMgrDeviceAtSlot(slot);
  ASSERT_TRUE(device);
  auto result = ColourResultCreate();
  EXPECT_TRUE(DevMeasureSingle(result.get(), slot, false, 20));
  // Read from the caller's result, while the averaged call takes none and is checked through the
  // record's latestResult.
  EXPECT_GT(result->mainSpectrum->count, 0);
  EXPECT_TRUE(DevMeasureAveraged(slot, false, 20, 2));
  EXPECT_GT(device->latestResult->illuminance, 0.0f);
  EXPECT_TRUE(DevDarkCalibrate(slot));
  EXPECT_TRUE(DevMeasureFlicker(slot, true, 0));
}

}  // namespace
}  // namespace orva

namespace orva {
namespace {

// Like SlotCall, but the call gets the record directly, so no slot lookup stands between a stale
// record and the meter.
struct RecordCall {
  const char* name;
  std::function<bool(DeviceContext& device)> call;
};

const RecordCall kRecordCalls[] = {
    {"DevMeasureSingle", [](DeviceContext& d) { return DevMeasureSingle(d, nullptr, false, 20); }},
    {"DevMeasureAveraged", [](DeviceContext& d) { return DevMeasureAveraged(d, false, 20, 2); }},
    {"DevMeasureSpectrum",
     [](DeviceContext& d) { return DevMeasureSpectrum(d, *d.latestResult, false, 20, 0); }},
    {"DevDarkCalibrate", [](DeviceContext& d) { return DevDarkCalibrate(d); }},
    {"DevMeasureFlicker", [](DeviceContext& d) { return DevMeasureFlicker(d, true, 0); }},
};

TEST_F(SlotCalls, ARecordKeptPastItsCloseIsRefusedByEveryCallOnIt) {
  const auto meter = plug("A");
  DevMgrPoll();
  // This pointer keeps the record alive after the manager has dropped it.
  const std::shared_ptr<DeviceContext> kept = DevMgrFind("USB-A");
  ASSERT_TRUE(kept);
  // Each call succeeds first, so the refusals later come from the close and not from the
  // arguments.
  for (const RecordCall& c : kRecordCalls) EXPECT_TRUE(c.call(*kept)) << c.name << " on the open meter";

  // Pulled and plugged in again between two passes: the old record's handle is closed, and a
  // bridge that gives out handles again may give it to the meter's new session.
  bridge->unplug("USB-A");
  // This pass finds the meter gone and closes its record. The pass after the replug opens a new
  // one.
  DevMgrPoll();
  bridge->plug(meter);
  DevMgrPoll();
  // The old record is still alive, so the new one cannot have its address, and comparing pointers
  // is enough to tell them apart.
  ASSERT_NE(DevMgrFind("USB-A"), kept);
  // The same simulated meter was plugged in again, so the commands of both sessions must be
  // cleared before the stale calls are counted.
  meter->clearCommands();
  for (const RecordCall& c : kRecordCalls) {
    EXPECT_FALSE(c.call(*kept)) << c.name;
    // A refused call must not leave a hold behind on the closed record.
    EXPECT_EQ(kept->busyWord, 0) << c.name;
  }
  EXPECT_TRUE(meter->commands().empty()) << "nothing reached the meter through the closed record";
}

}  // namespace
}  // namespace orva
