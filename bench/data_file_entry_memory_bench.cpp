// Memory per result entry as the process's resident set counts it: 1,000 captures taken into the
// measurement view's queue, and a measurement table of 100,000 rows loaded (and one of 10,000,
// where memory is short). The goal is 16 KB per entry. Each case runs alone in a fresh process
// (this same program started again with kChildArgument): in a process that ran another case
// first, memory that case freed is taken again without growing the resident set. The counter
// rss_KB_per_entry is the growth of the child's resident set over the entries, divided by their
// number; the time is how long the child took to make them.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/child_process.h"
#include "bench/support/measure_table_fixture.h"
#include "bench/support/process_memory.h"
#include "bench/support/warm_white_capture.h"
#include "data/queues/sp_tank_q.h"

namespace {

using namespace orva;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildArgument = "--entries-once";
constexpr const char* kCaptures = "captures";
constexpr const char* kTable = "table";

// What a child measured: the growth of its resident set per entry, the entries, the seconds.
struct EntryFigures {
  double kilobytesPerEntry = 0;
  std::size_t entries = 0;
  double seconds = 0;
};

int PrintFigures(long before, std::size_t entries, Clock::time_point start) {
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double growth = static_cast<double>(ResidentBytes() - before);
  std::printf("%.17g %zu %.17g\n", growth / 1024.0 / static_cast<double>(entries), entries, seconds);
  return 0;
}

// The child: 1,000 captures into the view's queue.
int CapturesOnce() {
  constexpr int kCount = 1000;
  const std::unique_ptr<ColourResult> capture = WarmWhiteCapture();
  const long before = ResidentBytes();
  const auto start = Clock::now();
  TSPTankQMgr queue;
  for (int i = 0; i < kCount; ++i)
    if (!queue.AddMeasurement(*capture, u"ORVA ONE", u"SN-1")) return 1;
  return PrintFigures(before, queue.Entries().size(), start);
}

// The child: one load of the table file.
int TableOnce(const char* path) {
  const long before = ResidentBytes();
  const auto start = Clock::now();
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  if (!LoadTableFile(QString::fromLocal8Bit(path), list) || list.empty()) return 1;
  return PrintFigures(before, list.size(), start);
}

std::optional<EntryFigures> RunCase(std::vector<std::string> arguments) {
  const std::optional<std::string> answer = RunChild(SelfPath(), std::move(arguments));
  if (!answer) return std::nullopt;
  std::istringstream text(*answer);
  EntryFigures figures;
  if (!(text >> figures.kilobytesPerEntry >> figures.entries >> figures.seconds)) return std::nullopt;
  return figures;
}

void Report(benchmark::State& state, const std::optional<EntryFigures>& figures, std::size_t expected) {
  if (!figures || figures->entries != expected) {
    state.SkipWithError("the entries were not made");
    return;
  }
  state.SetIterationTime(figures->seconds);
  state.counters["rss_KB_per_entry"] = figures->kilobytesPerEntry;
  state.counters["entries"] = static_cast<double>(figures->entries);
}

void EntriesOf1000Captures(benchmark::State& state) {
  for (auto _ : state) Report(state, RunCase({kChildArgument, kCaptures}), 1000);
}
BENCHMARK(EntriesOf1000Captures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void EntriesOfLoadedTable(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = WriteMeasureTable(dir, rows);
  for (auto _ : state)
    Report(state, RunCase({kChildArgument, kTable, path.toLocal8Bit().toStdString()}),
           static_cast<std::size_t>(rows));
}
BENCHMARK(EntriesOfLoadedTable)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], kChildArgument) == 0) {
    if (argc == 3 && std::strcmp(argv[2], kCaptures) == 0) return CapturesOnce();
    if (argc == 4 && std::strcmp(argv[2], kTable) == 0) return TableOnce(argv[3]);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
