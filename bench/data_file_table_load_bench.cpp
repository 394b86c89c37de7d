// Loading a measurement table of 10,000 rows with spectra, every row evaluated again. The reader
// shares the rows out to several threads, so the time that counts is the real time (the CPU time
// is that of all the threads); freeing the loaded list is no part of the load and is left out.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/measure_table_file.h"
#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"

namespace orva {
namespace {

constexpr int kRows = 10000;

// A table file of kRows copies of one evaluated 350-780 nm result.
QString WriteTable(const QTemporaryDir& dir) {
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  list.push_back(NewQueueEntry<TSPTankQItem>());
  TSPTankQItem& entry = *list.front();
  ColourResult& r = *entry.result;
  r.importCount = 431;
  for (int i = 0; i < r.importCount; ++i) {
    const float w = 350.0f + static_cast<float>(i);
    r.importWavelengths[i] = w;
    r.importValues[i] = 40.0f * std::exp(-std::pow((w - 560.0f) / 80.0f, 2.0f)) + 2.0f;
  }
  RecomputeFromSource(r, 0, 350, 780);
  entry.flags = 1;
  entry.model = u"ORVA ONE";
  entry.serial = u"SN-1";
  entry.timeText = u"2024/01/02_10:11:12";
  const QString one = dir.filePath(QStringLiteral("one.xls"));
  SaveMeasureTable(one, list, {});
  const std::string text = ReadFileBytes(one).value_or("");
  const std::size_t rowStart = text.find("\r\n") + 2;
  std::string table = text.substr(0, rowStart);
  for (int i = 0; i < kRows; ++i) table += text.substr(rowStart);
  const QString path = dir.filePath(QStringLiteral("table.xls"));
  SaveFileBytes(path, table);
  return path;
}

void BM_LoadTableFile10000Rows(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteTable(dir);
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
