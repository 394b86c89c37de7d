// Loading a measurement table of 10,000 rows with spectra, every row evaluated again; the goal is
// 1 s on one core (pinned with taskset, so that the reader's threads share it). A user loads a
// table into a program that has not held one before, so each load is the first in a fresh
// process: a later load in the same process reuses memory the first one already touched, which
// a first load pays for page by page. The benchmark starts this same program again with
// kChildArgument and the file for every load; the child times the load alone (the real time, as
// the reader shares the rows out to several threads) and prints it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/child_process.h"
#include "bench/support/measure_table_fixture.h"
#include "data/files/measure_table_file.h"

namespace {

using namespace orva;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr const char* kChildArgument = "--load-once";

// The child: one load, its real time in nanoseconds on standard output.
int LoadOnce(const char* path) {
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  const auto start = Clock::now();
  const bool read = LoadTableFile(QString::fromLocal8Bit(path), list);
  const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
  if (!read || list.size() != kRows) return 1;
  std::printf("%lld\n", static_cast<long long>(took.count()));
  return 0;
}

void BM_FirstLoadOfTableFile10000Rows(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteMeasureTable(dir, kRows);
  const std::string self = SelfPath();
  for (auto _ : state) {
    const std::optional<std::string> answer = RunChild(self, {kChildArgument, path.toLocal8Bit().toStdString()});
    if (!answer) {
      state.SkipWithError("the table was not read whole");
      break;
    }
    state.SetIterationTime(static_cast<double>(std::stoll(*answer)) * 1e-9);
  }
}
BENCHMARK(BM_FirstLoadOfTableFile10000Rows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildArgument) == 0) return LoadOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
