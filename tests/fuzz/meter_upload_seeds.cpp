// Seeds of the upload target: the answers of a simulated meter of each model through the same
// session, recorded at the bridge. Each is replayed once to see that it drives the session to
// its end.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/usb/usb_transport.h"
#include "tests/fuzz/replay_bridge.h"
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
  auto recorder = std::make_shared<fuzz::RecordingBridge>(simulated);
  if (!UsbInit(recorder, clock)) return {};
  fuzz::RunUploadSession(clock, path.u16string());
  UsbInit(nullptr);
  const auto stored = meter->storedFile(1, path.filename().string());
  uploaded = stored && stored->size() == fuzz::kUploadBytes;
  return recorder->answers();
}

// The bytes the session left unread when it replays the answers.
std::size_t UnreadOnReplay(const std::vector<std::uint8_t>& answers, const std::u16string& path) {
  using namespace orva;
  platform::ManualClock clock;
  auto replay = std::make_shared<fuzz::ReplayBridge>(answers);
  if (!UsbInit(replay, clock)) return answers.size();
  fuzz::RunUploadSession(clock, path);
  UsbInit(nullptr);
  return replay->unread();
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  const orva::fuzz::ScratchFile file("upload.bin");
  const std::u16string path = file.path().u16string();
  if (!orva::fuzz::WriteUploadFile(path)) return 1;
  bool written = true;
  int uploads = 0;
  for (const orva::SimModelProfile& profile : orva::SimModelProfiles()) {
    bool uploaded = false;
    const std::vector<std::uint8_t> answers = RecordSession(profile, file.path(), uploaded);
    uploads += uploaded ? 1 : 0;
    const std::size_t unread = UnreadOnReplay(answers, path);
    if (answers.empty() || unread != 0) {
      std::cerr << "the upload to " << profile.name << " does not replay: " << unread << " of "
                << answers.size() << " bytes unread\n";
      written = false;
      continue;
    }
    written = seeds.write("type" + std::to_string(profile.typeCode), answers) && written;
  }
  // Models whose command set has no file store refuse at once; the others must take the file.
  if (uploads == 0) std::cerr << "no simulated meter took the file\n";
  return written && uploads > 0 ? 0 : 1;
}
