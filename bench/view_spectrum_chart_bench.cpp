// Redrawing the spectrum chart during a continuous capture with 16 meters: each cycle refills
// the 16 series of 401 points from their entries and paints the chart with the area under the
// current entry. The goal is under 5 ms per redraw.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <cmath>

#include "data/queues/sp_tank_q.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/spectrum/spectrum_chart_painter.h"

namespace {

using namespace orva;

constexpr int kMeters = 16;

std::unique_ptr<ColourResult> MeterResult(int meter) {
  std::unique_ptr<ColourResult> result = ColourResultCreate();
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.count = 401;
  spectrum.scale = 10.0f + static_cast<float>(meter);
  const float peak = 450.0f + 15.0f * static_cast<float>(meter);
  for (int i = 0; i < 401; ++i) {
    const float d = (380.0f + static_cast<float>(i) - peak) / 40.0f;
    spectrum.values[i] = std::exp(-d * d);
  }
  result->peakWavelength = peak;
  result->peakValue = spectrum.scale;
  return result;
}

void RedrawSixteenSeries(benchmark::State& state) {
  const bool absolute = state.range(0) != 0;
  TSPTankQMgr tank;
  SpectrumChartModel chart;
  chart.size = QSize(1000, 600);
  QTableWidget grid;
  TSpExpSptm sptm(chart, grid, {}, tank);
  for (int meter = 0; meter < kMeters; ++meter) {
    TSPTankQItem* entry = tank.AddMeasurement(*MeterResult(meter), u"M-100", u"12345678");
    entry->flags = 1;
    sptm.AddRecord(*entry);
  }
  if (absolute) sptm.FitScale();
  sptm.FillArea(*tank.Entries().front());
  QImage image(chart.size, QImage::Format_RGB32);
  for (auto _ : state) {
    sptm.RefillAll();
    QPainter painter(&image);
    PaintSpectrumChart(painter, chart, image.rect());
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kMeters);
}
BENCHMARK(RedrawSixteenSeries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
