// One full evaluation of a captured 380-780 nm spectrum into every quantity of its record, on
// one thread and on eight, each thread with its own record. The figure that counts is
// cpu_us_per_evaluation: the CPU time of the thread that evaluated, per evaluation, averaged over
// the threads. With eight threads on fewer cores the wall time per iteration is the inverse of
// the throughput and says nothing about one evaluation. The goal is 25 µs on one core for a light
// whose temperature was evaluated lately (the reference side held); a new temperature each time
// is timed apart.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <vector>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie_led_illuminants_5nm.h"

namespace {

using namespace orva;

// CIE LED-B3 as a meter delivers it: 401 points at 1 nm, normalised.
SpectrumRecord CapturedLight() {
  const auto& table = tables::cie_led_illuminants_5nm;
  SpectrumRecord published;
  SpectrumFromTable(published, table, table.column("LED-B3"));
  SpectrumRecord light;
  SpectrumResampleStep(light, published, 1.0f);
  light.span = light.step = 0.0f;
  SpectrumNormalisePeak(light);
  return light;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The thread's CPU per iteration, averaged over the threads.
void ReportThreadCpu(benchmark::State& state, double cpuSeconds) {
  state.counters["cpu_us_per_evaluation"] = benchmark::Counter(
      1e6 * cpuSeconds / static_cast<double>(state.iterations()), benchmark::Counter::kAvgThreads);
}

void BM_ColourResultEvaluate(benchmark::State& state) {
  ColourTablesInit();
  const SpectrumRecord light = CapturedLight();
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  ColourResultSetSpectrumGain(*record, 1.25f);
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) {
    // A new capture each time, so that the gain is multiplied in as for every measurement.
    *record->mainSpectrum = light;
    ColourResultEvaluate(*record);
    benchmark::DoNotOptimize(record->tm30.rf);
  }
  ReportThreadCpu(state, ThreadCpuSeconds() - cpu0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourResultEvaluate)->Unit(benchmark::kMicrosecond)->Threads(1)->Threads(8);

// Planckian lights of more temperatures than the evaluations keep the reference of, taken in turn:
// every evaluation makes its reference side anew.
void BM_ColourResultEvaluateNewTemperature(benchmark::State& state) {
  ColourTablesInit();
  std::vector<SpectrumRecord> lights;
  for (int k = 0; k < 100; ++k) {
    SpectrumRecord planck;
    SpecPlanck(planck, 2000.0f + 50.0f * static_cast<float>(k));
    SpectrumRecord light;
    SpectrumResampleStep(light, planck, 1.0f);
    light.span = light.step = 0.0f;
    SpectrumNormalisePeak(light);
    lights.push_back(light);
  }
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  std::size_t next = 0;
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) {
    *record->mainSpectrum = lights[next];
    next = (next + 1) % lights.size();
    ColourResultEvaluate(*record);
    benchmark::DoNotOptimize(record->tm30.rf);
  }
  ReportThreadCpu(state, ThreadCpuSeconds() - cpu0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourResultEvaluateNewTemperature)->Unit(benchmark::kMicrosecond);

void BM_ColourResultEvaluateBasic(benchmark::State& state) {
  ColourTablesInit();
  const SpectrumRecord light = CapturedLight();
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) {
    *record->mainSpectrum = light;
    ColourResultEvaluateBasic(*record);
    benchmark::DoNotOptimize(record->cct);
  }
  ReportThreadCpu(state, ThreadCpuSeconds() - cpu0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourResultEvaluateBasic)->Unit(benchmark::kMicrosecond);

}  // namespace
