// One single-measurement report from the queue entry to the PDF file: the page filled, painted,
// encoded as JPEG and converted. The goal is under 300 ms per report.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/sp_qr_item.h"

namespace {

using namespace orva;

// Fills a finished result by hand. Nothing is evaluated here, so the colour figures are set values
// and do not follow from the curve below.
std::unique_ptr<TSPTankQItem> MakeEntry() {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->name = QStringLiteral("0001");
  entry->measured = 1;
  entry->model = QStringLiteral("M-100");
  entry->timeText = QStringLiteral("2024/05/01_12:30:45");
  ColourResult& r = *entry->result;
  r.cct = 4000;
  r.yxy[1] = 0.38f;
  r.yxy[2] = 0.377f;
  r.yuvPrime[1] = 0.2236f;
  r.yuvPrime[2] = 0.4990f;
  for (int n = 0; n < 15; ++n) r.ri[n] = 70.0f + static_cast<float>(n);
  SpectrumRecord& spectrum = *r.mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.count = 401;
  spectrum.scale = 2.0f;
  for (int i = 0; i < 401; ++i) {
    // One point per nm from 380, so the maximum of 1 at index 180 lies at 560 nm. With the scale
    // of 2 this agrees with the peak wavelength and peak value set after the loop; change them
    // together.
    const float d = (static_cast<float>(i) - 180.0f) / 60.0f;
    spectrum.values[i] = std::exp(-d * d);
  }
  r.peakWavelength = 560.0f;
  r.peakValue = 2.0f;
  for (int i = 0; i < 16; ++i) {
    // 0.3927 rad is about a sixteenth of a turn, so the directions go once round the circle. The
    // test points form an ellipse: at i = 4 the direction (0, 1) gives about (0, 0.95).
    r.tm30.binDirection[i][0] = static_cast<float>(std::cos(i * 0.3927));
    r.tm30.binDirection[i][1] = static_cast<float>(std::sin(i * 0.3927));
    r.tm30.normalisedTestPoint[i][0] = 1.05f * r.tm30.binDirection[i][0];
    r.tm30.normalisedTestPoint[i][1] = 0.95f * r.tm30.binDirection[i][1];
  }
  return entry;
}

void SingleReportToPdf(benchmark::State& state) {
  QTemporaryDir folder;
  // Set before the report object is made, so that a lookup of the data folder through this
  // variable lands in the temporary folder. That folder is declared first and so is removed last,
  // after the report is destroyed.
  qputenv("XDG_DATA_HOME", folder.path().toUtf8());
  TspQRItem report(nullptr, folder.path());
  const auto entry = MakeEntry();
  const std::array<QString, 5> names = {QStringLiteral("CCT"), QStringLiteral("x"), QStringLiteral("y"),
                                        QStringLiteral("LambdaP"), QStringLiteral("CRI")};
  const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
  for (auto _ : state) {
    const bool written = report.Save(*entry, {QStringLiteral("memo"), QStringLiteral("560"), QStringLiteral("2")}, pdf,
                                     names, QStringLiteral("user"), QStringLiteral("lamp"), 1);
    if (!written) state.SkipWithError("no report written");
  }
}
// Wall time is the figure used, so waiting for the disk counts as well as CPU work.
BENCHMARK(SingleReportToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
