// Stored gains and matrices that turn the light a meter measures into no light, negative light or
// light that is not a finite number, on every road a measurement takes: each capture a meter can
// get, the view's averaged capture and the parallel measurement. Each is a failed measurement;
// the same meter with gains and a matrix that keep the light is measured.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "app/tasks/dark_calibrate_device.h"
#include "app/tasks/measure_device.h"
#include "app/tasks/parallel_tasks.h"
#include "instrument/device/device_settings.h"
#include "tests/app/tasks/measure_fixture.h"
#include "tests/fixtures/light_losing_corrections.h"

namespace orva {
namespace {

using Stored = test::StoredCorrection;

constexpr const auto& kLightLost = test::kLightLosingCorrections;
const Stored kLightKept = {
    "stored gains and a mixing matrix", {1.25f, 0.75f, 1.5f, 2.0f}, {1.5, 0.25, -0.125, 0, 2, 0, 0.5, 0, 3}};

struct Road {
  const char* name;
  const char* model;
  // Sets the meter up for the road and measures it once; whether the measurement succeeded.
  std::function<bool(int slot, SimMeter& meter, ColourResult& result)> measure;
};

bool Single(int slot, SimMeter&, ColourResult& result) {
  return MeasureDevice(slot, result, false, 100, 1, false);
}

const Road kRoads[] = {
    {"summed captures", "PY310A", Single},
    {"the basic capture of a TZ840C before 1.1.7", "TZ840C", Single},
    {"the measurement engine", "PY310A",
     [](int slot, SimMeter& meter, ColourResult& result) {
       if (!DevSetSyncParams(slot, 1, 60)) return false;
       meter.withOptics([](SimOptics& optics) { optics.setCovered(true); });
       const bool calibrated = DarkCalibrateDevice(slot) == DarkOutcome::Calibrated;
       meter.withOptics([](SimOptics& optics) { optics.setCovered(false); });
       return calibrated && MeasureDevice(slot, result, false, 100, 1, false);
     }},
    {"the view's measurement with flicker", "PY310A",
     [](int slot, SimMeter&, ColourResult& result) {
       return MeasureDevice(slot, result, false, 100, 1, true);
     }},
    {"the averaged capture", "PY310A",
     [](int slot, SimMeter&, ColourResult& result) {
       const auto device = DevMgrDeviceAtSlot(slot);
       return device && MeasureAveraged(*device, result, false, 100, 2);
     }},
    {"the parallel measurement", "PY310A",
     [](int slot, SimMeter&, ColourResult& result) {
       const int slots[] = {slot};
       std::uint8_t statuses[1] = {};
       ColourResult* const results[] = {&result};
       MeasureJob job;
       job.deviceSlots = slots;
       job.statuses = statuses;
       job.results = results;
       job.integrationTime = 100;
       return MeasureDevicesSync(job) && statuses[0] == 1;
     }},
};

class CorrectionRoads : public MeasureTasks {
 protected:
  bool measureWith(const Road& road, const Stored& stored) {
    const int slot = plug("A", road.model, [&](SimMeterConfig& config) {
      // The TZ840C's protocol is one that reads the stored matrix too.
      config.protocolVersion = 263;
      config.stored.userGains = stored.gains;
      config.stored.activeMatrixSlot = 3;
      config.stored.matrixSlots[3] = {"STORED", stored.matrix};
    });
    EXPECT_GE(slot, 0);
    auto result = ColourResultCreate();
    const bool measured = road.measure(slot, *meter, *result);
    if (measured) {
      EXPECT_GT(result->illuminance, 0.0f);
    }
    bridge->unplug("USB-A");
    DevMgrPoll();
    return measured;
  }
};

TEST_F(CorrectionRoads, GainsOrAMatrixThatLoseTheLightFailTheMeasurementOnEveryRoad) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    EXPECT_TRUE(measureWith(road, kLightKept)) << kLightKept.name;
    for (const Stored& stored : kLightLost) EXPECT_FALSE(measureWith(road, stored)) << stored.name;
  }
}

}  // namespace
}  // namespace orva
