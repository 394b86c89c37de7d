// One polling pass of the hot-plug thread with 16 simulated meters attached and nothing
// changing: the enumeration through the transport lock and the comparison with the open
// meters. The goal is well under 1 ms of CPU per pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"

namespace {

using namespace orva;

constexpr int kMeters = 16;

void HotPlugPassWithNoChange(benchmark::State& state) {
  auto bridge = std::make_shared<SimBridge>();
  for (int n = 1; n <= kMeters; ++n) bridge->plug(SimBrandMeterConfig(n));
  DevMgrStart(bridge, 0, 300);
  DevMgrPoll();
  if (DevMgrSnapshot().size() != kMeters) state.SkipWithError("the meters did not open");
  DevMgrTakeChangedFlag();
  std::int64_t passes = 0;
  for (auto _ : state) {
    DevMgrPoll();
    // The simulated bridge logs every call; keep its log from growing without end.
    if (++passes % 1024 == 0) bridge->clearCalls();
  }
  if (DevMgrTakeChangedFlag()) state.SkipWithError("a pass changed something");
  DevMgrStop();
}

BENCHMARK(HotPlugPassWithNoChange)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace
