#include "shell/bridge_from_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/usb/libusb_bridge.h"

namespace orva {
namespace {

std::set<std::string> serialsOf(UsbBridge& bridge) {
  std::uint32_t count = 0;
  EXPECT_EQ(bridge.deviceCount(count), kBridgeOk);
  std::set<std::string> serials;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::array<char, kBridgeSerialBufferSize> text{};
    EXPECT_EQ(bridge.serialText(i, text), kBridgeOk);
    serials.insert(text.data());
  }
  return serials;
}

TEST(BridgeFromSetting, SimGivesThatManyMetersWithDistinctSerials) {
  for (const auto& [setting, count] :
       {std::pair{"sim:0", 0u}, {"sim:1", 1u}, {"sim:3", 3u}, {"sim:TZ840A,#193,ORVA ONE", 3u}}) {
    const BridgeChoice choice = BridgeFromSetting(setting);
    ASSERT_TRUE(choice.bridge) << setting << ": " << choice.error;
    EXPECT_EQ(serialsOf(*choice.bridge).size(), count) << setting;
  }
}

TEST(BridgeFromSetting, OnlySimulatedMetersAreCoveredByTheProgram) {
  const BridgeChoice simulated = BridgeFromSetting("sim:2");
  ASSERT_TRUE(simulated.coverSensors);
  const auto& meters = static_cast<SimBridge&>(*simulated.bridge).meters();
  const auto coveredCount = [&] {
    int covered = 0;
    for (const auto& meter : meters) meter->withOptics([&](SimOptics& optics) { covered += optics.covered(); });
    return covered;
  };
  simulated.coverSensors(true);
  EXPECT_EQ(coveredCount(), 2);
  simulated.coverSensors(false);
  EXPECT_EQ(coveredCount(), 0);
  EXPECT_FALSE(BridgeFromSetting("usb").coverSensors) << "a user covers real meters";
}

TEST(BridgeFromSetting, UsbOrNothingGivesTheLibusbBridge) {
  for (const char* setting : {"usb", ""}) {
    const BridgeChoice choice = BridgeFromSetting(setting);
    ASSERT_TRUE(choice.bridge) << setting << ": " << choice.error;
    EXPECT_NE(dynamic_cast<LibusbBridge*>(choice.bridge.get()), nullptr) << setting;
    std::uint32_t count = 0;
    EXPECT_EQ(choice.bridge->deviceCount(count), kBridgeOk) << "no USB access is no device, not a failure";
  }
}

TEST(BridgeFromSetting, AnythingElseGivesNoBridgeAndAReason) {
  for (const char* setting : {"sim:", "sim:x", "sim:-1", "sim:2x", "sim:65", "usb:1", "USB", "SIM:2", " usb"}) {
    const BridgeChoice choice = BridgeFromSetting(setting);
    EXPECT_FALSE(choice.bridge) << setting;
    EXPECT_FALSE(choice.error.empty()) << setting;
  }
}

TEST(BridgeFromEnvironment, ReadsOrvaBridgeAndTakesUsbWhenUnset) {
  ASSERT_EQ(setenv(kBridgeVariable, "sim:2", 1), 0);
  const BridgeChoice two = BridgeFromEnvironment();
  ASSERT_TRUE(two.bridge) << two.error;
  EXPECT_EQ(serialsOf(*two.bridge).size(), 2u);

  ASSERT_EQ(unsetenv(kBridgeVariable), 0);
  const BridgeChoice unset = BridgeFromEnvironment();
  ASSERT_TRUE(unset.bridge) << unset.error;
  EXPECT_NE(dynamic_cast<LibusbBridge*>(unset.bridge.get()), nullptr);
}

}  // namespace
}  // namespace orva
