// A long log: 100,000 rows in the log table, and the trend chart of 5 quantities for each of 16
// meters (80 series) over all of them. Goals: the first redraw and one with nothing changed under
// 50 ms, a redraw after any change (of the x range, a pan, of the plot's width, a new result with
// the range following it) under 30 ms, the table under 200 MB.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/support/process_memory.h"
#include "logging/log_dataset.h"
#include "logging/trend_chart.h"
#include "logging/trend_chart_painter.h"

namespace {

constexpr int kRows = 100000;
constexpr int kSeries = 5 * 16;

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
    const long before = orva::ResidentBytes();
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
    state.counters["table_MB"] = static_cast<double>(orva::ResidentBytes() - before) / (1024.0 * 1024.0);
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
    ShowRange(1, kRows + 1);  // room for the new results of the benchmark that adds them
    for (int s = 0; s < kSeries; ++s) {
      series.push_back(std::make_unique<orva::TrendSeries>());
      series.back()->color = QColor::fromHsv(s * 360 / kSeries, 200, 200);
      chart.Attach(series.back().get());
    }
    Redraw();
    for (int i = 1; i <= kRows; ++i) {
      for (int s = 0; s < kSeries; ++s) series[static_cast<std::size_t>(s)]->AddXY(i, Value(s, i));
    }
  }
  static double Value(int s, int i) { return s * 10 + (i * (s + 3)) % 97; }
  void ShowRange(double first, double last) {
    orva::TrendAxis& bottom = chart.BottomAxis();
    bottom.automatic = false;
    bottom.minimum = first;
    bottom.maximum = last;
  }
  // Every series replaced by a new one with the same points, as a loaded log gives them: nothing
  // of the chart's columns is kept.
  void Reload() {
    for (std::size_t s = 0; s < series.size(); ++s) {
      auto fresh = std::make_unique<orva::TrendSeries>();
      fresh->color = series[s]->color;
      for (const QPointF& p : series[s]->Points()) fresh->AddXY(p.x(), p.y());
      chart.Detach(series[s].get());
      chart.Attach(fresh.get());
      series[s] = std::move(fresh);
    }
  }
  void Redraw() { Redraw(picture); }
  void Redraw(QImage& onto) {
    QPainter painter(&onto);
    orva::PaintTrendChart(painter, onto.rect(), chart);
  }
};

// The first redraw of series that were never drawn.
void BM_ColdRedrawOf80SeriesOver100000Rows(benchmark::State& state) {
  LongRunChart run;
  for (auto _ : state) {
    state.PauseTiming();
    run.Reload();
    state.ResumeTiming();
    run.Redraw();
  }
}
BENCHMARK(BM_ColdRedrawOf80SeriesOver100000Rows)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// A redraw with range and width as they were.
void BM_SteadyRedrawOf80SeriesOver100000Rows(benchmark::State& state) {
  LongRunChart run;
  for (auto _ : state) run.Redraw();
}
BENCHMARK(BM_SteadyRedrawOf80SeriesOver100000Rows)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// A redraw after the x range changed to the last tenth of the rows or to all of them, from the
// other (set and drawn outside the timing), so that each kind of change has its own figure.
void BM_RangeChangeRedrawOf80Series(benchmark::State& state) {
  LongRunChart run;
  const bool toAll = state.range(0) == 10;
  const auto show = [&](bool all) { run.ShowRange(all ? 1 : kRows * 0.9, kRows + 1); };
  for (auto _ : state) {
    state.PauseTiming();
    show(!toAll);
    run.Redraw();
    state.ResumeTiming();
    show(toAll);
    run.Redraw();
  }
}
BENCHMARK(BM_RangeChangeRedrawOf80Series)
    ->ArgName("tenthsShown")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3);

// A redraw after the x window moved by 37 rows, to and fro: a window of all the rows or of a tenth.
void BM_PanRedrawOf80Series(benchmark::State& state) {
  LongRunChart run;
  const double width = state.range(0) == 10 ? kRows : kRows * 0.1;
  bool moved = false;
  for (auto _ : state) {
    moved = !moved;
    const double first = kRows + 1 - width + (moved ? -37 : 0);
    run.ShowRange(first, first + width);
    run.Redraw();
  }
}
BENCHMARK(BM_PanRedrawOf80Series)
    ->ArgName("tenthsShown")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3);

// A redraw after the plot changed its width: the window made narrower and wider in turn.
void BM_WidthChangeRedrawOf80Series(benchmark::State& state) {
  LongRunChart run;
  QImage narrower(1000, 600, QImage::Format_RGB32);
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    run.chart.resize(narrow ? narrower.size() : run.picture.size());
    run.Redraw(narrow ? narrower : run.picture);
  }
}
BENCHMARK(BM_WidthChangeRedrawOf80Series)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// A new result on every series followed by the redraw, as the page does after each result, with
// the x range fixed (the new results stay in the last pixel column) or following the results.
void BM_NewResultAndRedrawOf80Series(benchmark::State& state) {
  const bool following = state.range(0) != 0;
  LongRunChart run;
  double x = kRows;
  for (auto _ : state) {
    x += following ? 1.0 : 1e-3;
    for (const auto& s : run.series) s->AddXY(x, 5);
    if (following) run.ShowRange(x - kRows + 1, x);
    run.Redraw();
  }
}
BENCHMARK(BM_NewResultAndRedrawOf80Series)
    ->ArgName("rangeFollows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3);

}  // namespace
