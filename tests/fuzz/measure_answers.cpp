// A meter whose every answer comes from the input, measured the way the pages measure it: through
// the device manager, the measurement engine and the meter's own processing.
#include <memory>
#include <span>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/instant_clock.h"
#include "tests/fuzz/measure_road.h"
#include "tests/fuzz/replay_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  fuzz::InstantClock clock;
  fuzz::RunMeasureRoad(std::make_shared<fuzz::ReplayBridge>(std::span(data, size)), clock);
  return 0;
}
