// Seeds of the meter target: the answers of a simulated meter of each model through the same
// session, recorded at the bridge. Each is replayed once to see that it drives the session to
// its end.
#include <memory>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/fuzz/meter_session.h"
#include "tests/fuzz/model_seeds.h"
#include "tests/fuzz/recorded_session.h"
#include "tests/fuzz/seed_folder.h"

namespace {

std::vector<std::uint8_t> RecordSession(const orva::SimModelProfile& profile) {
  using namespace orva;
  platform::ManualClock clock;
  auto simulated = std::make_shared<SimBridge>(clock);
  const auto meter = simulated->plug(SimModelMeterConfig(profile, 1));
  meter->withOptics([](SimOptics& optics) {
    SimLightSource light = SimWhiteLed(1.0);
    light.waveform = SimMainsModulation(50, 0.3);
    optics.setLight(std::move(light));
  });
  return fuzz::RecordAnswers(simulated, clock, fuzz::RunMeterSession);
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  const auto unreadOnReplay = [](const std::vector<std::uint8_t>& answers) {
    return orva::fuzz::UnreadOnReplay(answers, orva::fuzz::RunMeterSession);
  };
  return orva::fuzz::WriteModelSeeds(seeds, "the session on ", RecordSession, unreadOnReplay) ? 0 : 1;
}
