// A meter whose every answer comes from the input, through the transport and the device layer.
#include <memory>
#include <span>

#include "instrument/usb/usb_transport.h"
#include "platform/clock.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/meter_session.h"
#include "tests/fuzz/replay_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  // The waits for a ready meter run on a clock that never sleeps.
  platform::ManualClock clock;
  if (!UsbInit(std::make_shared<fuzz::ReplayBridge>(std::span(data, size)), clock)) return 0;
  fuzz::RunMeterSession(clock);
  UsbInit(nullptr);
  return 0;
}
