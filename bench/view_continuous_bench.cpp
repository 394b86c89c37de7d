// Continuous capture on the measurement view with 16 simulated meters that answer at once: one
// iteration is one cycle of the page's engine collected by the page's result timer and drawn
// (the tick and the painting it asked for). The time counted is the user-interface thread's CPU
// time for a cycle, the goal under 16 ms (one frame): on a loaded or a single core the wall time
// of the tick also holds the meters' threads. wall_ms is that wall time; cycles_per_s is how many
// cycles the page shows in a second of real time, meters and the engine's pause between cycles
// included.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "app/ini/ini_file.h"
#include "bench/support/simulated_brand_meters.h"
#include "instrument/device/device_manager.h"
#include "view/page/frm_view.h"
#include "view/page/view_continuous.h"
#include "view/page/view_prompts.h"

namespace {

using namespace orva;
using Seconds = std::chrono::duration<double>;

constexpr int kMeters = 16;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class SilentPrompts final : public ViewPrompts {
 public:
  void message(const QString&) override {}
  void warning(const QString&, const QString&, bool) override {}
  QString openFile(const QString&) override { return {}; }
  QString saveFile(const QString&) override { return {}; }
  void beep() override {}
  bool confirm(const QString&, const QString&) override { return true; }
  bool chooseColour(TColor&) override { return false; }
};

void ContinuousCaptureOf16Meters(benchmark::State& state) {
  const auto bridge = StartSimulatedBrandMeters(kMeters);
  {
    const TfrmView::DeviceList devices = DevMgrSnapshot();
    SilentPrompts prompts;
    IniFile languageFile;
    std::uint8_t modelMask = 0;
    std::uint8_t passSound = 0;
    std::int32_t averaging = 1;
    ViewSetup setup;
    setup.prompts = &prompts;
    TfrmView page(nullptr, nullptr, languageFile, &modelMask, &passSound, &averaging, setup);
    page.resize(1400, 900);
    page.show();
    QApplication::processEvents();
    page.SetDevices(&devices, 1, 0);
    page.sbtnConCapture->click();
    if (devices.size() != kMeters || page.continuousCaptureRunning != 1) state.SkipWithError("the capture did not start");
    // The benchmark ticks the page itself.
    page.Timer1->stop();
    TChkTankQWorker& worker = page.scheduler().worker;

    const auto began = std::chrono::steady_clock::now();
    double tickWall = 0.0;
    for (auto _ : state) {
      while (!worker.cycleReady) std::this_thread::sleep_for(std::chrono::microseconds(200));
      const auto tick = std::chrono::steady_clock::now();
      const double tickCpu = ThreadCpuSeconds();
      const ContinuousTick outcome = page.continuousCapture().Timer1Timer();
      QApplication::processEvents();
      state.SetIterationTime(ThreadCpuSeconds() - tickCpu);
      tickWall += Seconds(std::chrono::steady_clock::now() - tick).count();
      if (outcome != ContinuousTick::Refreshed) state.SkipWithError("a cycle was not shown");
    }
    const double wall = Seconds(std::chrono::steady_clock::now() - began).count();
    const auto cycles = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = 1e3 * tickWall / cycles;
    state.counters["cycles_per_s"] = cycles / wall;
    page.sbtnConCapture->click();
  }
  DevMgrStop();
}

BENCHMARK(ContinuousCaptureOf16Meters)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
