// Continuous capture of the periodic engine with 16 meters: one benchmark iteration is one cycle
// measured and collected by the page, which polls like the page's timer does.
//
// - InstantMeters: every meter answers at once with a prepared record, so what is counted is the
//   engine itself: the command and slot hand-over, a thread per meter, the task records and the
//   copies from task to worker to slot. "/evaluated" also evaluates each record again, as every
//   real measurement does after its capture. The goal is under 1 ms of CPU per meter and cycle.
// - SimulatedMeters: the whole path through the device layer to simulated meters, which also
//   counts the meters' own simulation and the capture protocol's busy-wait polls.
//
// The counters: engine_cpu_per_meter_ms is the process's CPU per cycle and meter without the
// page's polling thread; cycles_per_s is bounded by the engine's pause between cycles.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/periodic/chk_tank_q.h"
#include "bench/support/simulated_brand_meters.h"
#include "bench/support/warm_white_capture.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/device/device_manager.h"

namespace {

using namespace orva;

constexpr int kMeters = 16;
// How often the benchmark's page looks for a finished cycle.
constexpr auto kPagePoll = std::chrono::microseconds(500);

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Runs the benchmark's cycles on a started engine and sets the counters.
void collectCycles(benchmark::State& state, TChkTankQ& engine) {
  const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double page0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::size_t taken = 0;
    while (taken == 0) {
      ChkTankQCollect(engine.worker, kMeters, [&](TChkTankQSlot& slot) {
        benchmark::DoNotOptimize(slot.result->cct);
        ++taken;
      });
      if (taken == 0) std::this_thread::sleep_for(kPagePoll);
    }
    if (taken != kMeters) state.SkipWithError("a cycle lacked a meter");
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double engineCpu =
      (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) - (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - page0);
  const auto cycles = static_cast<double>(state.iterations());
  state.counters["engine_cpu_per_meter_ms"] = 1e3 * engineCpu / (cycles * kMeters);
  state.counters["cycles_per_s"] = cycles / wall;
}

void InstantMeters(benchmark::State& state, bool evaluate) {
  const std::shared_ptr<const ColourResult> prepared = WarmWhiteCapture();
  const MeasureStep answer = [prepared, evaluate](int, ColourResult& result, bool, std::uint32_t, std::int32_t,
                                                  bool) {
    ColourResultCopy(result, *prepared);
    if (evaluate) ColourResultEvaluate(result);
    return true;
  };
  auto engine = ChkTankQCreate(platform::systemClock(), nullptr, answer);
  engine->continuous = true;
  engine->unlimited = true;
  std::vector<int> slots;
  for (int n = 0; n < kMeters; ++n) slots.push_back(n);
  ChkTankQStartSlots(*engine, slots, true);
  collectCycles(state, *engine);
  ChkTankQStop(*engine);
  ChkTankQQuit(*engine);
}

void SimulatedMeters(benchmark::State& state) {
  const auto bridge = StartSimulatedBrandMeters(kMeters);
  std::vector<int> slots;
  for (const auto& device : DevMgrSnapshot()) slots.push_back(DevMgrSlotOfDevice(*device));
  if (slots.size() != kMeters) state.SkipWithError("the meters did not open");

  auto engine = ChkTankQCreate();
  engine->continuous = true;
  engine->unlimited = true;
  engine->worker.integrationTime = 2000;
  ChkTankQStartSlots(*engine, slots, true);
  collectCycles(state, *engine);
  ChkTankQStop(*engine);
  ChkTankQQuit(*engine);
  DevMgrStop();
}

BENCHMARK_CAPTURE(InstantMeters, copied, false)
    ->Name("ContinuousCycleOf16InstantMeters/copied")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(InstantMeters, evaluated, true)
    ->Name("ContinuousCycleOf16InstantMeters/evaluated")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(SimulatedMeters)
    ->Name("ContinuousCycleOf16SimulatedMeters")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
