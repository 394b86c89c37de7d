// A long log: 100,000 rows in the log table, and a redraw of 5 quantities for each of 16 meters
// over all of them. Goals: the redraw under 50 ms, the table under 200 MB.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <cstdio>
#include <vector>

#include "logging/log_dataset.h"
#include "logging/trend_decimation.h"

namespace {

constexpr int kRows = 100000;
constexpr int kSeries = 5 * 16;

long ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4096;
}

void BM_LogTableOf100000Rows(benchmark::State& state) {
  auto entry = orva::NewQueueEntry<orva::TLogTankQItem>();
  orva::SpectrumRecord& spectrum = *entry->result->mainSpectrum;
  spectrum.start = 380;
  spectrum.end = 780;
  spectrum.count = 401;
  for (int i = 0; i < spectrum.count; ++i) spectrum.values[i] = static_cast<float>(i) / 400.0F;
  entry->model = u"M-100";
  entry->serial = u"12345678";
  entry->timeText = u"2024/05/17_13:45:09";
  for (auto _ : state) {
    const long before = ResidentBytes();
    orva::TLogCDS table;
    for (int row = 0; row < kRows; ++row) {
      entry->name = QString::number(row + 1).rightJustified(6, u'0');
      table.AppendRecord(*entry, row + 1);
    }
    state.counters["table_MB"] = static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(table.RowCount());
  }
}
BENCHMARK(BM_LogTableOf100000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RedrawOf80SeriesOver100000Rows(benchmark::State& state) {
  std::vector<std::vector<QPointF>> series(kSeries);
  for (int s = 0; s < kSeries; ++s) {
    series[s].reserve(kRows);
    for (int i = 1; i <= kRows; ++i) series[s].emplace_back(i, s * 10 + (i * (s + 3)) % 97);
  }
  QImage picture(1200, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const double xScale = picture.width() / static_cast<double>(kRows - 1);
    const double yScale = picture.height() / 900.0;
    for (const auto& points : series) {
      std::vector<QPointF> kept = orva::DecimateForWidth(points, 1, kRows, picture.width());
      for (QPointF& p : kept) p = QPointF((p.x() - 1) * xScale, picture.height() - p.y() * yScale);
      painter.drawPolyline(kept.data(), static_cast<int>(kept.size()));
    }
  }
}
BENCHMARK(BM_RedrawOf80SeriesOver100000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
