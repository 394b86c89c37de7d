// Start-up of the program to its first shown main window, each start in a fresh process, as the
// program entry runs it: the process itself (loading and static set-up), the single-instance
// lock, the application, the bridge of two simulated meters with the device manager's hot-plug
// thread, every window in its order, and the first show. The splash is shown and hidden but not
// held. The goal is well under 1 s.
//
// The benchmark starts this same program again with kChildArgument for every start; the child
// starts the windows once, writes the monotonic clock's time at which the main window was first
// exposed, closes and ends. A start is the time from just before the child was started to that
// moment.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/user_prompts.h"
#include "bench/support/child_process.h"
#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"
#include "shell/bridge_from_environment.h"
#include "shell/instrument_device_manager.h"
#include "shell/program_entry.h"

namespace {

using namespace orva;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildArgument = "--start-once";

// Nothing here may wait on a box.
class SilentPrompts final : public UserPrompts {
 public:
  void showMessage(const QString&) override {}
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
  void beep() override {}
};

// The child: one start, its exposure time in nanoseconds of the monotonic clock on standard output.
int StartOnce(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setApplicationName(QLatin1String(platform::kApplicationName));
  auto lock = std::make_unique<platform::SingleInstanceLock>(platform::SingleInstanceLock::defaultPath());
  if (!lock->tryLock()) return 2;
  QApplication application(argc, argv);
  SilentPrompts prompts;
  InstrumentDeviceManager deviceManager(BridgeFromSetting("sim:2").bridge);
  MainFormSetup setup;
  setup.prompts = &prompts;
  setup.splashDuration = std::chrono::milliseconds(0);
  setup.programFolder = QStringLiteral(ORVA_PROGRAM_FOLDER);
  setup.deviceManager = &deviceManager;
  ProgramWindows windows = createProgramWindows(setup);
  windows.mainForm->FormCreate(std::move(lock));
  windows.mainForm->show();
  while (!windows.mainForm->windowHandle() || !windows.mainForm->windowHandle()->isExposed())
    QCoreApplication::processEvents();
  const auto exposed = Clock::now().time_since_epoch();
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(exposed).count()));
  std::fflush(stdout);
  windows.mainForm->FormClose();
  return 0;
}

// Starts the child and returns the seconds to its first exposure, or a negative number when it
// failed.
double TimedStart(const std::string& self) {
  const auto start = Clock::now();
  const std::optional<std::string> answer = RunChild(self, {kChildArgument});
  if (!answer) return -1.0;
  const Clock::time_point exposed{std::chrono::nanoseconds(std::stoll(*answer))};
  return std::chrono::duration<double>(exposed - start).count();
}

void ProgramStartToShownWindow(benchmark::State& state) {
  const QTemporaryDir dataHome;
  qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  const std::string self = SelfPath();
  for (auto _ : state) {
    const double seconds = TimedStart(self);
    if (seconds < 0) {
      state.SkipWithError("the program did not start");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK(ProgramStartToShownWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kChildArgument) == 0) return StartOnce(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
