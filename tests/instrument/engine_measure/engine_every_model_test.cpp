// Every simulated model in synchronous mode, auto-exposed under a bright and a dim light: every
// time asked of the meter lies within its class's range, in its class's unit, and a whole
// measurement, search included, takes seconds of meter time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "instrument/device/command_table.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_settings.h"
#include "tests/instrument/engine_measure/sim_engine_meter.h"

namespace orva {
namespace {

constexpr std::int32_t kMainsHz = 50;

struct MeterTime {
  std::uint32_t longest = 0;  // the longest single capture, in the meter's unit
  double seconds = 0;         // every capture's integration time, summed
};

class EngineEveryModel : public testing::SimEngineMeter {
 protected:
  // The integration time of every capture the meter was asked for since the log was cleared.
  MeterTime meterTime(bool microseconds) const {
    const auto op = [&](int command) { return CmdLookupOpcode(device->protocolGeneration, command); };
    MeterTime time;
    const auto add = [&](std::uint32_t t, std::uint32_t frames) {
      time.longest = std::max(time.longest, t);
      time.seconds += static_cast<double>(t) * frames / (microseconds ? 1e6 : 1e3);
    };
    for (const SimCommandRecord& c : meter->commands()) {
      if (c.opcode == op(kCmdBasicCapture)) add(c.parameters.at(0) & 0xFFFF, 1);
      if (c.opcode == op(kCmdExtendedCapture)) add(c.parameters.at(0), 1);
      if (c.opcode == op(kCmdBurstStart)) add(c.parameters.at(2), c.parameters.at(1));
      if (c.opcode == op(kCmdBurstFramesStart)) add(c.parameters.at(0), c.parameters.at(1));
    }
    return time;
  }
};

TEST_F(EngineEveryModel, AutoExposureUnderABrightAndADimLightStaysInTheMetersRange) {
  for (const SimModelProfile& profile : SimModelProfiles()) {
    SCOPED_TRACE(std::string(profile.name));
    const std::string name = "M" + std::to_string(profile.typeCode);
    const testing::EngineMeter m = plugModel(profile.name, profile.builtInShutter, name);
    ASSERT_GE(m.slot, 0);
    device = m.device;
    meter = m.meter;
    const bool microseconds = profile.identity.engineClass >= 4;
    const std::uint32_t classLongest = microseconds ? 5000000 : 20000;
    m.light(SimDarkness());
    ASSERT_TRUE(DevSetSyncParams(m.slot, 1, kMainsHz));
    ASSERT_TRUE(DevEngineDarkCalibrate(m.slot));
    MeterTime dark = meterTime(microseconds);
    EXPECT_LE(dark.longest, classLongest);

    for (const double peak : {300.0, 0.001}) {
      m.light(SimWhiteLed(static_cast<float>(peak)));
      meter->clearCommands();
      ASSERT_TRUE(DevEngineMeasure(m.slot, true, 0, 1)) << peak;
      const MeterTime measured = meterTime(microseconds);
      EXPECT_LE(measured.longest, classLongest) << peak;
      EXPECT_LE(m.engine().integrationTime, classLongest) << peak;
      EXPECT_LT(measured.seconds, 30.0) << peak;
      std::printf("%-16s %s light: %.3f s of captures, longest %u %s; dark table %.1f s\n",
                  std::string(profile.name).c_str(), peak > 1 ? "bright" : "dim", measured.seconds,
                  measured.longest, microseconds ? "us" : "ms", dark.seconds);
    }
    bridge->unplug(m.meter->usbSerial());
    DevMgrPoll();
  }
}

}  // namespace
}  // namespace orva
