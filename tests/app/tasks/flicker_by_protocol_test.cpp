// The flicker phase of a measurement on the measurement view, by what the meter's protocol can
// do: a meter without the flicker commands is measured with its flicker not measured; a meter
// with them gets its flicker, and a flicker phase of such a meter that fails fails the
// measurement.
#include <gtest/gtest.h>

#include <vector>

#include "app/tasks/measure_device.h"
#include "app/tasks/parallel_tasks.h"
#include "instrument/colour/colour_result.h"
#include "tests/app/tasks/measure_fixture.h"

namespace orva {
namespace {

constexpr std::uint16_t kFlickerStartOpcode = 0x6000;

struct ProtocolCase {
  const char* model;
  bool samplesFlicker;
};

// Every model below protocol 261 and two above it.
const ProtocolCase kProtocolCases[] = {
    {"NC690A", false}, {"TZ840E", false}, {"WQ-840", false}, {"DL260A", false},
    {"FY2785", false}, {"HV260A", false}, {"TZ840A", true},  {"PY310A", true},
};

class FlickerByProtocol : public MeasureTasks {
 protected:
  void flickeringLight() {
    meter->withOptics([](SimOptics& optics) {
      SimLightSource light = SimWhiteLed(5);
      light.waveform = SimWaveform{SimWaveform::Shape::Sine, 100, 0.4};
      optics.setLight(light);
    });
  }
};

TEST_F(FlickerByProtocol, AMeterThatCannotSampleFlickerKeepsItsCaptureWithFlickerNotMeasured) {
  for (const ProtocolCase& c : kProtocolCases) {
    SCOPED_TRACE(c.model);
    const int slot = plug(c.model, c.model);
    ASSERT_GE(slot, 0);
    flickeringLight();
    auto result = ColourResultCreate();
    ASSERT_TRUE(MeasureDevice(slot, *result, false, 100, 1, true));
    EXPECT_GT(result->illuminance, 0.0f);
    if (c.samplesFlicker) {
      EXPECT_GT(result->percentFlicker, 0.2f);
      EXPECT_GT(result->flickerIndex, 0.0f);
    } else {
      EXPECT_EQ(result->percentFlicker, NotMeasured);
      EXPECT_EQ(result->flickerIndex, NotMeasured);
      EXPECT_EQ(meter->commandCount(kFlickerStartOpcode), 0u) << "nothing the meter does not know is sent";
    }
    bridge->unplug("USB-" + std::string(c.model));
    DevMgrPoll();
  }
}

TEST_F(FlickerByProtocol, AFlickerPhaseThatFailsOnAMeterThatCanSampleStillFailsTheMeasurement) {
  for (const char* model : {"TZ840A", "PY310A"}) {
    SCOPED_TRACE(model);
    const int slot = plug(model, model);
    flickeringLight();
    meter->addStatusFault({SimStatusFaultKind::StatusWord, 0x8001, kFlickerStartOpcode, 0, kSimEveryTime});
    auto result = ColourResultCreate();
    EXPECT_FALSE(MeasureDevice(slot, *result, false, 100, 1, true));
    EXPECT_TRUE(MeasureDevice(slot, *result, false, 100, 1, false)) << "off the view no flicker is asked for";
    bridge->unplug("USB-" + std::string(model));
    DevMgrPoll();
  }
}

// The view's capture measures all its meters at once: the one without flicker commands is filed
// beside the one with them.
TEST_F(FlickerByProtocol, AParallelCaptureFilesMetersOfEitherKind) {
  const int slots[] = {plug("OLD", "WQ-840"), plug("NEW", "PY310A")};
  flickeringLight();
  auto oldResult = ColourResultCreate();
  auto newResult = ColourResultCreate();
  ColourResult* const results[] = {oldResult.get(), newResult.get()};
  std::uint8_t statuses[2] = {};
  MeasureJob job;
  job.deviceSlots = slots;
  job.statuses = statuses;
  job.results = results;
  job.integrationTime = 100;
  job.viewActive = true;
  ASSERT_TRUE(MeasureDevicesSync(job, clock));
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(statuses[1], 1);
  EXPECT_EQ(oldResult->percentFlicker, NotMeasured);
  EXPECT_GT(newResult->percentFlicker, 0.2f);
}

}  // namespace
}  // namespace orva
