#include "shell/program_entry.h"

#include <QApplication>
#include <exception>
#include <utility>

#include "app/firmware/firmware_version_list.h"
#include "shell/instrument_device_manager.h"
#include "shell/skin.h"
#include "app/ui/svg_icon.h"
#include "app/ui/user_prompts.h"
#include "binning/bin_editor.h"
#include "shell/bridge_from_environment.h"
#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"
#include "reports/report_forms.h"
#include "view/shared/progress_window.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva {
namespace {

// An exception that escapes an event handler is shown and the program goes on.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv, UserPrompts& prompts) : QApplication(argc, argv), prompts_(prompts) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      prompts_.showMessage(QString::fromLocal8Bit(error.what()));
    } catch (...) {
      prompts_.showMessage(QString());
    }
    return false;
  }

 private:
  UserPrompts& prompts_;
};

}  // namespace

ProgramWindows createProgramWindows(const MainFormSetup& setup) {
  ProgramWindows windows;
  windows.mainForm = std::make_unique<TForm1>(setup);
  windows.forms.push_back(std::make_unique<TSpExpBSet>());
  windows.forms.push_back(std::make_unique<TspQRItem>());
  windows.forms.push_back(std::make_unique<TfmTQRA2View>());
  windows.forms.push_back(std::make_unique<TForm2>());
  windows.forms.push_back(std::make_unique<TBinEdt>());
  // The settings dialog is the main window's own: a second one would write its stale edits
  // over the user's when the program ends.
  windows.forms.push_back(std::make_unique<TspQRItemPPF>());
  windows.forms.push_back(std::make_unique<TspQRItemPPF_dravo>());
  // The one report-information dialog: what the user typed carries over from one report to the
  // next, whichever of them asks.
  auto information = std::make_unique<TfmReportInfomation>();
  windows.mainForm->SetReportInformation(information.get());
  windows.forms.push_back(std::move(information));
  windows.forms.push_back(std::make_unique<TfmTQRA2View2>());
  windows.forms.push_back(std::make_unique<TfmReportTM30_2>());
  windows.forms.push_back(std::make_unique<TfmOrvaeReport1>());
  return windows;
}

int programEntry(int& argc, char** argv) {
  QCoreApplication::setApplicationName(QLatin1String(platform::kApplicationName));
  auto instanceLock =
      std::make_unique<platform::SingleInstanceLock>(platform::SingleInstanceLock::defaultPath());
  if (!instanceLock->tryLock()) return 0;

  QtUserPrompts prompts;
  Application application(argc, argv, prompts);
  // One look for every window, the boxes shown while the windows are made included.
  applySkin();
  QApplication::setWindowIcon(svgIcon(iconPath(QStringLiteral("orva-one"))));
  // Without a bridge the device list stays empty.
  BridgeChoice bridge = BridgeFromEnvironment();
  if (!bridge.bridge) qWarning("%s; starting without meters", bridge.error.c_str());
  InstrumentDeviceManager deviceManager(std::move(bridge.bridge));
  try {
    MainFormSetup setup;
    setup.prompts = &prompts;
    setup.deviceManager = &deviceManager;
    setup.bridgeNotice = QString::fromStdString(bridge.error);
    // Asked for at every connect, on a thread of its own, so that no connect waits for it.
    const std::unique_ptr<FirmwareVersionList> firmwareVersions =
        InstallationFirmwareVersionList([](const QString& problem) { qWarning("%s", qPrintable(problem)); });
    setup.firmwareVersions = firmwareVersions.get();
    setup.coverSensors = bridge.coverSensors;
    ProgramWindows windows = createProgramWindows(setup);
    windows.mainForm->FormCreate(std::move(instanceLock));
    windows.mainForm->show();
    QApplication::exec();
  } catch (const std::exception& error) {
    prompts.showMessage(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    prompts.showMessage(QString());
  }
  return 0;
}

}  // namespace orva
