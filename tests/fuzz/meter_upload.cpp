// A meter whose every answer comes from the input while a file is written into its file store:
// the largest chunk it gives, its status after each chunk, its readiness.
#include <memory>
#include <span>

#include "instrument/usb/usb_transport.h"
#include "platform/clock.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/replay_bridge.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/fuzz/upload_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("upload.bin");
  static const bool written = fuzz::WriteUploadFile(file.path().u16string());
  if (!written) return 0;
  // The waits for a ready meter run on a clock that never sleeps.
  platform::ManualClock clock;
  if (!UsbInit(std::make_shared<fuzz::ReplayBridge>(std::span(data, size)), clock)) return 0;
  fuzz::RunUploadSession(clock, file.path().u16string());
  UsbInit(nullptr);
  return 0;
}
