// One full evaluation of a captured 380-780 nm spectrum into every quantity of its record, on
// one thread and on eight, each thread with its own record.
#include <benchmark/benchmark.h>

#include <memory>

#include "instrument/colour/colour_result_evaluate.h"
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

void BM_ColourResultEvaluate(benchmark::State& state) {
  ColourTablesInit();
  const SpectrumRecord light = CapturedLight();
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  ColourResultSetSpectrumGain(*record, 1.25f);
  for (auto _ : state) {
    // A new capture each time, so that the gain is multiplied in as for every measurement.
    *record->mainSpectrum = light;
    ColourResultEvaluate(*record);
    benchmark::DoNotOptimize(record->tm30.rf);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourResultEvaluate)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(8);

void BM_ColourResultEvaluateBasic(benchmark::State& state) {
  ColourTablesInit();
  const SpectrumRecord light = CapturedLight();
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  for (auto _ : state) {
    *record->mainSpectrum = light;
    ColourResultEvaluateBasic(*record);
    benchmark::DoNotOptimize(record->cct);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourResultEvaluateBasic)->Unit(benchmark::kMicrosecond);

}  // namespace
