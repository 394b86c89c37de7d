// Settings of a meter: the record fields the slot calls change and the settings commands that
// go to the meter, read back from the simulated meter.
#include "instrument/device/device_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva {
namespace {

// Plugs one simulated meter into slot 0 and gives every test its slot number, its device context
// and the simulated meter behind it. The tests call the library by slot or by context, then
// compare three views: the settings record in the context, the command log of the meter and the
// call log of the bridge. Both logs are emptied at the end of SetUp, so what a test finds there
// comes from its own calls.
class DeviceSettings : public testing::SimManager {
 protected:
  void SetUp() override {
    SimManager::SetUp();
    slot = plugAndSlot("SET-A");
    // A fatal failure here keeps the test body from running. The empty-slot test also relies on
    // slot 0 being the one taken.
    ASSERT_EQ(slot, 0);
    device = DevMgrDeviceAtSlot(slot);
    meter = bridge->meters().front();
    meter->clearCommands();
    bridge->clearCalls();
  }

  int slot = -1;
  std::shared_ptr<DeviceContext> device;
  std::shared_ptr<SimMeter> meter;
};

// A nonzero flag is stored as 1, so 7 reads back as 1. The empty command log at the end shows that
// these three setters change only the record.
TEST_F(DeviceSettings, SlotCallsChangeTheRecordAndLeaveTheMeterFree) {
  ASSERT_TRUE(DevSetCaptureFlag(slot, 7));
  EXPECT_EQ(device->settings.get().captureFlag, 1);
  ASSERT_TRUE(DevSetCaptureFlag(slot, 0));
  EXPECT_EQ(device->settings.get().captureFlag, 0);
  ASSERT_TRUE(DevSetSyncParams(slot, 1, 50));
  ASSERT_TRUE(DevSetEngineMode(slot, 0));
  const MeasureSettings s = device->settings.get();
  EXPECT_EQ(s.synchronousMode, 1);
  EXPECT_EQ(s.mainsFrequency, 50);
  EXPECT_EQ(s.syncTimeMode, 0);
  EXPECT_EQ(device->busyWord, 0);
  EXPECT_TRUE(meter->commands().empty());
}

TEST_F(DeviceSettings, SlotCallsOnAnEmptySlotFail) {
  // Only slot 0 holds a meter in this test, so none of these numbers leads to a device.
  for (const int empty : {1, 15, 16, -1}) {
    EXPECT_FALSE(DevSetCaptureFlag(empty, 1));
    EXPECT_FALSE(DevSetSyncParams(empty, 1, 50));
    EXPECT_FALSE(DevSetEngineMode(empty, 0));
    EXPECT_FALSE(DevSetMaxIntegration(empty, 1000));
    EXPECT_FALSE(DevSelectMatrix(empty, 1));
  }
  // The last two calls would send commands for a plugged meter, so the slot has to be checked
  // before the bridge is used.
  EXPECT_TRUE(bridge->calls().empty());
}

// The meter keeps the time in its own unit, in which the engine reads it back.
TEST_F(DeviceSettings, TheMaximumIntegrationTimeGoesToTheMeterInItsOwnUnit) {
  // This is the slot number of a second meter that counts in milliseconds, not a duration.
  const int milliseconds =
      plugAndSlot("SET-MS", SimModelMeterConfig(*SimFindModelProfile("TZ840A SUPREME"), 2));
  struct Case {
    int slot;
    std::uint32_t microseconds;
    std::uint32_t stored;
  };
  // The fixture's meter stores microseconds unchanged. The other one gets the time divided by 1000
  // and rounded to the nearest whole number: 1499 gives 1 and 1500 gives 2. 100 us would round to
  // 0, but 1 is the least that is stored.
  for (const Case& c :
       {Case{slot, 250000, 250000}, Case{milliseconds, 250000, 250}, Case{milliseconds, 1499, 1},
        Case{milliseconds, 1500, 2}, Case{milliseconds, 100, 1}}) {
    ASSERT_TRUE(DevSetMaxIntegration(c.slot, c.microseconds)) << c.microseconds;
    const auto held = DevMgrDeviceAtSlot(c.slot);
    std::uint32_t value = 0;
    // The value is asked from the meter by command, so a setter that changed only the record would
    // not pass.
    ASSERT_TRUE(CmdReadValue(*held, kCmdGetMaxIntegration, value));
    EXPECT_EQ(value, c.stored) << c.microseconds << " us, slot " << c.slot;
    EXPECT_EQ(held->busyWord, 0);
  }
}

TEST_F(DeviceSettings, MatrixSlot20IsRefusedWithoutTrafficAndSlot19IsSelectedAndRead) {
  // 19 is the highest slot accepted. The check on the bridge must come before the valid selection
  // below, which does cause traffic.
  EXPECT_FALSE(DevSelectMatrix(slot, 20));
  EXPECT_TRUE(bridge->calls().empty());

  ASSERT_TRUE(DevSelectMatrix(slot, 19));
  // The opcodes are copied before CmdReadValue further down adds its own command to the log.
  std::vector<std::uint16_t> opcodes;
  for (const auto& command : meter->commands()) opcodes.push_back(command.opcode);
  // Selecting takes two commands: 0x0021 makes the slot active, then 0x0020 reads its matrix back,
  // with the slot number as first parameter.
  EXPECT_EQ(opcodes, (std::vector<std::uint16_t>{0x0021, 0x0020}));
  EXPECT_EQ(meter->commands()[1].parameters, (std::vector<std::uint32_t>{19, 0}));
  std::uint32_t active = 0;
  ASSERT_TRUE(CmdReadValue(*device, kCmdGetMatrixSlot, active));
  EXPECT_EQ(active, 19u);
  EXPECT_EQ(device->busyWord, 0);
}

TEST_F(DeviceSettings, ASelectedSlotsMatrixBecomesTheMetersCorrectionMatrix) {
  SimMeterConfig config;
  // The nine values are stored row by row, so value k lands in row k / 3, column k % 3. The 1e-9
  // at index 3 becomes element [1][0].
  config.stored.matrixSlots[4] = {"COOL WHITE", {1.0, -0.5, 0.25, 1e-9, 1.125, 0, -3, 0, 0.875}};
  const int other = plugAndSlot("SET-B", config);
  ASSERT_TRUE(DevSelectMatrix(other, 4));
  const CorrectionMatrix expected{{{1.0, -0.5, 0.25}, {1e-9, 1.125, 0}, {-3, 0, 0.875}}};
  const auto b = DevMgrDeviceAtSlot(other);
  EXPECT_EQ(b->settings.get().correctionMatrix, expected);

  // Reading the slot directly returns its name as well, and has to give the same matrix that the
  // selection put into the record.
  DeviceText name{};
  CorrectionMatrix read{};
  ASSERT_TRUE(DevReadMatrix(*b, 4, name, read));
  EXPECT_EQ(DeviceTextView(name), "COOL WHITE");
  EXPECT_EQ(read, expected);
}

// Slot 6 is selected first so that the record holds a known matrix when slot 5 fails. Their middle
// elements are 2 and NaN, so element [1][1] tells whether the refused matrix got into the record.
TEST_F(DeviceSettings, ASlotWhoseMatrixIsNotFiniteIsNotTaken) {
  SimMeterConfig config;
  config.stored.matrixSlots[5] = {"ERASED",
                                  {1, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 1}};
  config.stored.matrixSlots[6] = {"GOOD", {2, 0, 0, 0, 2, 0, 0, 0, 2}};
  const int other = plugAndSlot("SET-C", config);
  ASSERT_TRUE(DevSelectMatrix(other, 6));
  EXPECT_FALSE(DevSelectMatrix(other, 5));
  EXPECT_EQ(DevMgrDeviceAtSlot(other)->settings.get().correctionMatrix[1][1], 2.0);
}

TEST_F(DeviceSettings, AFailedMatrixReadWritesNothing) {
  // 0x0020 is the matrix read. Both outputs are filled beforehand, so a partial write before the
  // failure would show.
  meter->addStatusFault({.opcode = 0x0020});
  DeviceText name{};
  SetDeviceText(name, "KEPT");
  CorrectionMatrix matrix = kIdentityMatrix;
  EXPECT_FALSE(DevReadMatrix(*device, 2, name, matrix));
  EXPECT_EQ(DeviceTextView(name), "KEPT");
  EXPECT_EQ(matrix, kIdentityMatrix);
}

// The payload is ten 32-bit words: second, minute, hour, day, month, year and four zeros. Month
// and year go without an offset, as 3 and 2024.
TEST_F(DeviceSettings, TheClockPayloadOfTheExample) {
  ASSERT_TRUE(DevSetClock(*device, MeterDateTime{2024, 3, 5, 14, 7, 9}));
  const std::vector<std::uint8_t> payload = meter->commands().back().payload;
  ASSERT_EQ(payload.size(), 40u);
  std::vector<std::int32_t> words;
  // The words are little-endian. 2024 is word 5, so its bytes E8 07 00 00 start at offset 20.
  for (std::size_t k = 0; k < 10; ++k)
    words.push_back(static_cast<std::int32_t>(payload[4 * k] | payload[4 * k + 1] << 8 |
                                              payload[4 * k + 2] << 16 | payload[4 * k + 3] << 24));
  EXPECT_EQ(words, (std::vector<std::int32_t>{9, 7, 14, 5, 3, 2024, 0, 0, 0, 0}));
  EXPECT_EQ(meter->commands().back().opcode, 0x0009);
}

TEST_F(DeviceSettings, UserGainsMakeARoundTrip) {
  // These gains are exact binary fractions, so the comparisons below can ask for equality without
  // a tolerance.
  ASSERT_TRUE(DevSetUserGains(*device, 1.0625f, 0.9375f, 1.25f, 0.5f));
  float x = 0, y = 0, z = 0, spectrum = 0;
  ASSERT_TRUE(DevGetUserGains(*device, x, y, z, spectrum));
  EXPECT_EQ(x, 1.0625f);
  EXPECT_EQ(y, 0.9375f);
  EXPECT_EQ(z, 1.25f);
  EXPECT_EQ(spectrum, 0.5f);
  // The log was empty before the set call, so entry 0 is the write and not the later read.
  const std::vector<std::uint8_t> written = meter->commands()[0].payload;
  ASSERT_EQ(written.size(), 52u);
  // The 52 bytes are 4 zero bytes, four 4-byte floats at offsets 4 to 19, and 32 zero bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 4), std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + 20, written.end()), std::vector<std::uint8_t>(32, 0));
}

TEST_F(DeviceSettings, AGenerationWithoutTheGainCommandsLeavesTheOutputsUnchanged) {
  SimMeterConfig config;
  config.protocolVersion = 260;
  const int old = plugAndSlot("SET-OLD", config);
  const auto b = DevMgrDeviceAtSlot(old);
  const auto oldMeter = bridge->meters().back();
  // Drops whatever plugging in has logged, so that the final check sees only the calls of this
  // test.
  oldMeter->clearCommands();
  // Four different start values reveal an output that was cleared as well as one that was swapped
  // with another.
  float x = 3, y = 4, z = 5, spectrum = 6;
  EXPECT_FALSE(DevGetUserGains(*b, x, y, z, spectrum));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(z, 5);
  EXPECT_EQ(spectrum, 6);
  EXPECT_FALSE(DevSetUserGains(*b, 1, 1, 1, 1));
  EXPECT_FALSE(DevSetMaxIntegration(old, 1000));
  EXPECT_TRUE(oldMeter->commands().empty());
}

}  // namespace
}  // namespace orva
