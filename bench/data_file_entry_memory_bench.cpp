// Memory per result entry as the process's resident set counts it: 1,000 captures taken into the
// measurement view's queue, and a measurement table of 100,000 rows loaded (and one of 10,000,
// where memory is short). The goal is 16 KB per entry. The counter rss_KB_per_entry is the growth
// of the resident set over the entries, divided by their number; the time is how long they took.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/support/measure_table_fixture.h"
#include "bench/support/process_memory.h"
#include "bench/support/warm_white_capture.h"
#include "data/queues/sp_tank_q.h"

namespace {

using namespace orva;

void ReportPerEntry(benchmark::State& state, long before, std::size_t entries) {
  const double growth = static_cast<double>(ResidentBytes() - before);
  state.counters["rss_KB_per_entry"] = growth / 1024.0 / static_cast<double>(entries);
  state.counters["entries"] = static_cast<double>(entries);
}

void EntriesOf1000Captures(benchmark::State& state) {
  constexpr int kCaptures = 1000;
  const std::unique_ptr<ColourResult> capture = WarmWhiteCapture();
  for (auto _ : state) {
    const long before = ResidentBytes();
    TSPTankQMgr queue;
    for (int i = 0; i < kCaptures; ++i)
      if (!queue.AddMeasurement(*capture, u"ORVA ONE", u"SN-1")) state.SkipWithError("out of memory");
    ReportPerEntry(state, before, queue.Entries().size());
  }
}
BENCHMARK(EntriesOf1000Captures)->Unit(benchmark::kMillisecond)->Iterations(1);

void EntriesOfLoadedTable(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = WriteMeasureTable(dir, rows);
  for (auto _ : state) {
    const long before = ResidentBytes();
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    if (!LoadTableFile(path, list) || list.size() != static_cast<std::size_t>(rows))
      state.SkipWithError("the table was not read whole");
    ReportPerEntry(state, before, list.size());
    state.PauseTiming();
    list.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(EntriesOfLoadedTable)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
