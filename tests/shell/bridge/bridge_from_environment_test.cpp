#include "shell/bridge_from_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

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

TEST(BridgeFromSetting, AnythingElseGivesNoBridgeAndAReason) {
  for (const char* setting : {"", "sim:", "sim:x", "sim:-1", "sim:2x", "sim:65", "usb:1", "SIM:2"}) {
    const BridgeChoice choice = BridgeFromSetting(setting);
    EXPECT_FALSE(choice.bridge) << setting;
    EXPECT_FALSE(choice.error.empty()) << setting;
  }
}

TEST(BridgeFromEnvironment, ReadsOrvaBridge) {
  ASSERT_EQ(setenv(kBridgeVariable, "sim:2", 1), 0);
  const BridgeChoice two = BridgeFromEnvironment();
  ASSERT_TRUE(two.bridge) << two.error;
  EXPECT_EQ(serialsOf(*two.bridge).size(), 2u);

  ASSERT_EQ(unsetenv(kBridgeVariable), 0);
  const BridgeChoice none = BridgeFromEnvironment();
  EXPECT_FALSE(none.bridge);
  EXPECT_NE(none.error.find(kBridgeVariable), std::string::npos);
}

}  // namespace
}  // namespace orva
