// A long log: 100,000 rows in the log table, and the trend chart of 5 quantities for each of 16
// meters (80 series) over all of them. Goals: a redraw under 50 ms, the table under 200 MB.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <vector>

#include "logging/log_dataset.h"
#include "logging/trend_chart.h"
#include "logging/trend_chart_painter.h"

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
  for (auto _ : state) {
    const long before = ResidentBytes();
    orva::TLogCDS table;
    for (int row = 0; row < kRows; ++row) {
      entry->name = QString::number(row + 1).rightJustified(6, u'0');
      // One result a second, as a run at the shortest interval of seconds gives.
      entry->timeText = QStringLiteral("2024/05/17_%1:%2:%3")
                            .arg(row / 3600 % 24, 2, 10, QChar(u'0'))
                            .arg(row / 60 % 60, 2, 10, QChar(u'0'))
                            .arg(row % 60, 2, 10, QChar(u'0'));
      table.AppendRecord(*entry, row + 1);
    }
    state.counters["table_MB"] = static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(table.RowCount());
  }
}
BENCHMARK(BM_LogTableOf100000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The chart as a run leaves it: every series grown point by point while the chart was shown.
struct LongRunChart {
  std::vector<std::unique_ptr<orva::TrendSeries>> series;
  orva::TrendChart chart;
  QImage picture{1200, 600, QImage::Format_RGB32};

  LongRunChart() {
    chart.resize(picture.size());
    chart.BottomAxis().automatic = false;
    chart.BottomAxis().maximum = kRows + 1;  // room for the new results of the second benchmark
    chart.BottomAxis().minimum = 1;
    for (int s = 0; s < kSeries; ++s) {
      series.push_back(std::make_unique<orva::TrendSeries>());
      series.back()->color = QColor::fromHsv(s * 360 / kSeries, 200, 200);
      chart.Attach(series.back().get());
    }
    Redraw();
    for (int i = 1; i <= kRows; ++i) {
      for (int s = 0; s < kSeries; ++s) series[static_cast<std::size_t>(s)]->AddXY(i, s * 10 + (i * (s + 3)) % 97);
    }
  }
  void Redraw() {
    QPainter painter(&picture);
    orva::PaintTrendChart(painter, picture.rect(), chart);
  }
};

void BM_RedrawOf80SeriesOver100000Rows(benchmark::State& state) {
  LongRunChart run;
  for (auto _ : state) run.Redraw();
}
BENCHMARK(BM_RedrawOf80SeriesOver100000Rows)->Unit(benchmark::kMillisecond);

// A new result on every series followed by the redraw, as the page does after each result.
void BM_NewResultAndRedrawOf80Series(benchmark::State& state) {
  LongRunChart run;
  double x = kRows;
  for (auto _ : state) {
    x += 1e-3;  // stays in the last pixel column
    for (const auto& s : run.series) s->AddXY(x, 5);
    run.Redraw();
  }
}
BENCHMARK(BM_NewResultAndRedrawOf80Series)->Unit(benchmark::kMillisecond);

}  // namespace
