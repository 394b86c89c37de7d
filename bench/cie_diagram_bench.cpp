// A chromaticity diagram at its largest zoom on a 500-pixel image: a repaint after a pan of 7, 60
// and 250 pixels across (5/7 as far down) and after one to a view that shares nothing with the
// last (600 pixels: the whole picture made anew), and a repaint with the view unchanged (points
// and grid over the kept picture). The goal is 5 ms for a repaint after any pan. Counters: the
// process's peak resident memory as the kernel counts it (peak_rss_MB), and how far it grew while
// the benchmark ran (peak_growth_MB).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bench/support/process_memory.h"
#include "view/cie/sp_exp_cie.h"

namespace orva {
namespace {

struct Diagram {
  explicit Diagram(CieMode mode) : painter({500, 500}, mode, folder.path()), target(500, 500, QImage::Format_RGB32) {
    for (int i = 0; i < TSpExpCIE::kZoomSteps - 1; ++i) painter.ZoomIn();
    for (int i = 0; i < 20; ++i)
      painter.AddPoint(QString::number(i), 0xFF00FFu, 0.30f + 0.002f * static_cast<float>(i), 0.33f);
    TEllipseRecord ellipse;
    ellipse.cx = 0.31f;
    ellipse.cy = 0.33f;
    ellipse.a = 0.003f;
    ellipse.b = 0.0015f;
    ellipse.angle = 58.0f;
    painter.SetEllipse(ellipse, 0);
    painter.ShowEllipses(true);
  }
  void paint() {
    QPainter onto(&target);
    painter.Paint(onto);
  }
  QTemporaryDir folder;
  TSpExpCIE painter;
  QImage target;
};

// The peak is the process's: run one benchmark per process (--benchmark_filter) for its own figure.
void report(benchmark::State& state, long peakBefore) {
  const long peak = PeakResidentBytes();
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_growth_MB"] = static_cast<double>(peak - peakBefore) / 1e6;
}

void BM_RepaintAfterPanAtLargestZoom(benchmark::State& state) {
  const long before = PeakResidentBytes();
  Diagram diagram(static_cast<CieMode>(state.range(0)));
  const auto across = static_cast<int>(state.range(1));
  int direction = 1;
  for (auto _ : state) {
    diagram.painter.Pan(across * direction, across * 5 / 7 * direction);
    direction = -direction;
    diagram.paint();
    benchmark::DoNotOptimize(diagram.target.constBits());
  }
  report(state, before);
}
BENCHMARK(BM_RepaintAfterPanAtLargestZoom)
    ->ArgNames({"mode", "across"})
    ->ArgsProduct({{0, 1}, {7, 60, 250, 600}})
    ->Unit(benchmark::kMillisecond);

void BM_RepaintUnchangedViewAtLargestZoom(benchmark::State& state) {
  const long before = PeakResidentBytes();
  Diagram diagram(static_cast<CieMode>(state.range(0)));
  diagram.paint();
  for (auto _ : state) {
    diagram.paint();
    benchmark::DoNotOptimize(diagram.target.constBits());
  }
  report(state, before);
}
BENCHMARK(BM_RepaintUnchangedViewAtLargestZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orva
