// Seeds of the meter target: the answers of a simulated meter of each model through the same
// session, recorded at the bridge. Each is replayed once to see that it drives the session to
// its end.
#include <iostream>
#include <memory>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/usb/usb_transport.h"
#include "tests/fuzz/meter_session.h"
#include "tests/fuzz/replay_bridge.h"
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
  auto recorder = std::make_shared<fuzz::RecordingBridge>(simulated);
  if (!UsbInit(recorder, clock)) return {};
  fuzz::RunMeterSession(clock);
  UsbInit(nullptr);
  return recorder->answers();
}

// The bytes the session left unread when it replays the answers.
std::size_t UnreadOnReplay(const std::vector<std::uint8_t>& answers) {
  using namespace orva;
  platform::ManualClock clock;
  auto replay = std::make_shared<fuzz::ReplayBridge>(answers);
  if (!UsbInit(replay, clock)) return answers.size();
  fuzz::RunMeterSession(clock);
  UsbInit(nullptr);
  return replay->unread();
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = true;
  for (const orva::SimModelProfile& profile : orva::SimModelProfiles()) {
    const std::vector<std::uint8_t> answers = RecordSession(profile);
    const std::size_t unread = UnreadOnReplay(answers);
    if (answers.empty() || unread != 0) {
      std::cerr << "the session on " << profile.name << " does not replay: " << unread << " of "
                << answers.size() << " bytes unread\n";
      written = false;
      continue;
    }
    written = seeds.write("type" + std::to_string(profile.typeCode), answers) && written;
  }
  return written ? 0 : 1;
}
