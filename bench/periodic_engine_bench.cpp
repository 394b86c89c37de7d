// Continuous capture of the periodic engine with 16 simulated meters that answer at once: one
// benchmark iteration is one cycle measured and collected by the page. The CPU time per cycle
// (the process's, meters included) is the software's overhead; the goal is under 1 ms per meter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/periodic/chk_tank_q.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace {

using namespace orva;

constexpr int kMeters = 16;

void ContinuousCycleOf16Meters(benchmark::State& state) {
  auto bridge = std::make_shared<SimBridge>();
  for (int n = 1; n <= kMeters; ++n) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), n);
    config.busyPolls = 0;
    auto meter = bridge->plug(config);
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
  }
  DevMgrStart(bridge, 0, 300);
  DevMgrPoll();
  std::vector<int> slots;
  for (const auto& device : DevMgrSnapshot()) slots.push_back(DevMgrSlotOfSerial(DeviceTextView(device->serialNumber)));
  if (slots.size() != kMeters) state.SkipWithError("the meters did not open");

  auto engine = ChkTankQCreate();
  engine->continuous = true;
  engine->unlimited = true;
  engine->worker.integrationTime = 2000;
  ChkTankQStartSlots(*engine, slots, true);
  for (auto _ : state) {
    std::size_t taken = 0;
    while (taken == 0) {
      ChkTankQCollect(engine->worker, kMeters, [&](TChkTankQSlot&) { ++taken; });
      // The page polls on a timer; spinning here would count as the engine's CPU.
      if (taken == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (taken != kMeters) state.SkipWithError("a cycle lacked a meter");
  }
  ChkTankQStop(*engine);
  ChkTankQQuit(*engine);
  DevMgrStop();
}

BENCHMARK(ContinuousCycleOf16Meters)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
