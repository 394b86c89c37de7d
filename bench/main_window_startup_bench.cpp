// Start-up of the program to its first shown main window, as the program entry runs it: the
// single-instance lock, the application, the bridge of two simulated meters with the device
// manager's hot-plug thread, every window in its order, and the first show. The splash is
// shown and hidden but not held. The goal is well under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <memory>

#include "shell/instrument_device_manager.h"
#include "shell/program_entry.h"
#include "app/ui/user_prompts.h"
#include "shell/bridge_from_environment.h"
#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"

namespace {

using namespace orva;

// Nothing here may wait on a box.
class SilentPrompts final : public UserPrompts {
 public:
  void showMessage(const QString&) override {}
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
  void beep() override {}
};

void ProgramStartToShownWindow(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir dataHome;
  qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  int argc = 1;
  char name[] = "orva-one";
  char* argv[] = {name, nullptr};
  SilentPrompts prompts;

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QCoreApplication::setApplicationName(QLatin1String(platform::kApplicationName));
    auto lock = std::make_unique<platform::SingleInstanceLock>(platform::SingleInstanceLock::defaultPath());
    if (!lock->tryLock()) state.SkipWithError("the single-instance lock is held");
    auto application = std::make_unique<QApplication>(argc, argv);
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
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    windows.mainForm->FormClose();
    windows = {};
    application.reset();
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
