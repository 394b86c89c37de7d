// Seeds of the upload target: the answers of a simulated meter of each model through the same
// session, recorded at the bridge. Each is replayed once to see that it drives the session to
// its end.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/fuzz/model_seeds.h"
#include "tests/fuzz/recorded_session.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/fuzz/seed_folder.h"
#include "tests/fuzz/upload_session.h"

namespace {

// The answers, and whether the meter took the whole file.
std::vector<std::uint8_t> RecordSession(const orva::SimModelProfile& profile, const std::filesystem::path& path,
                                        bool& uploaded) {
  using namespace orva;
  platform::ManualClock clock;
  auto simulated = std::make_shared<SimBridge>(clock);
  const auto meter = simulated->plug(SimModelMeterConfig(profile, 1));
  std::vector<std::uint8_t> answers = fuzz::RecordAnswers(
      simulated, clock, [&](platform::Clock& on) { fuzz::RunUploadSession(on, path.u16string()); });
  const auto stored = meter->storedFile(1, path.filename().string());
  uploaded = stored && stored->size() == fuzz::kUploadBytes;
  return answers;
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  const orva::fuzz::ScratchFile file("upload.bin");
  const std::u16string path = file.path().u16string();
  if (!orva::fuzz::WriteUploadFile(path)) return 1;
  int uploads = 0;
  const auto record = [&](const orva::SimModelProfile& profile) {
    bool uploaded = false;
    std::vector<std::uint8_t> answers = RecordSession(profile, file.path(), uploaded);
    uploads += uploaded ? 1 : 0;
    return answers;
  };
  const auto unreadOnReplay = [&](const std::vector<std::uint8_t>& answers) {
    const auto session = [&](orva::platform::Clock& clock) { orva::fuzz::RunUploadSession(clock, path); };
    return orva::fuzz::UnreadOnReplay(answers, session);
  };
  const bool written = orva::fuzz::WriteModelSeeds(seeds, "the upload to ", record, unreadOnReplay);
  // Models whose command set has no file store refuse at once; the others must take the file.
  if (uploads == 0) std::cerr << "no simulated meter took the file\n";
  return written && uploads > 0 ? 0 : 1;
}
