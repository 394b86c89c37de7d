// Loading a measurement table of 10,000 rows with spectra, every row evaluated again; the goal is
// 1 s on one core (pinned with taskset, so that the reader's threads share it). The reader
// shares the rows out to several threads, so the time that counts is the real time (the CPU time
// is that of all the threads); freeing the loaded list is no part of the load and is left out.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/support/measure_table_fixture.h"
#include "data/files/measure_table_file.h"

namespace orva {
namespace {

constexpr int kRows = 10000;

void BM_LoadTableFile10000Rows(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteMeasureTable(dir, kRows);
  for (auto _ : state) {
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    const bool read = LoadTableFile(path, list);
    if (!read || list.size() != kRows) state.SkipWithError("the table was not read whole");
    benchmark::DoNotOptimize(list.data());
    state.PauseTiming();
    list.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadTableFile10000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace orva
