// Seeds of the measuring-road target: the answers of a simulated meter of each model, its sensor
// the one its calibration files describe, along the same road, recorded at the bridge. Each is
// replayed once to see that it drives the road to its end.
#include <memory>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/fuzz/instant_clock.h"
#include "tests/fuzz/measure_road.h"
#include "tests/fuzz/model_seeds.h"
#include "tests/fuzz/replay_bridge.h"
#include "tests/fuzz/seed_folder.h"

namespace {

std::vector<std::uint8_t> RecordRoad(const orva::SimModelProfile& profile) {
  using namespace orva;
  fuzz::InstantClock clock;
  auto simulated = std::make_shared<SimBridge>(clock);
  const SimMeterConfig config = SimModelMeterConfig(profile, 1);
  const auto meter = simulated->plug(config);
  meter->withOptics([&](SimOptics& optics) {
    optics.setSensor(SimModelSensorConfig(config));
    SimLightSource light = SimWhiteLed(1.0);
    light.waveform = SimMainsModulation(50, 0.3);
    optics.setLight(std::move(light));
  });
  auto recorder = std::make_shared<fuzz::RecordingBridge>(simulated);
  fuzz::RunMeasureRoad(recorder, clock);
  return recorder->answers();
}

std::size_t UnreadOnReplay(const std::vector<std::uint8_t>& answers) {
  orva::fuzz::InstantClock clock;
  auto replay = std::make_shared<orva::fuzz::ReplayBridge>(answers);
  orva::fuzz::RunMeasureRoad(replay, clock);
  return replay->unread();
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  return orva::fuzz::WriteModelSeeds(seeds, "the road on ", RecordRoad, UnreadOnReplay) ? 0 : 1;
}
