#pragma once
// The main window on the instrument library with simulated meters in the process; the test
// runs the library's polling passes itself and answers the boxes from a script.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_sensor_model.h"
#include "shell/firmware_notice.h"
#include "shell/instrument_device_manager.h"
#include "tests/app/support/sim_meters.h"
#include "tests/shell/mainwindow/test_support.h"

namespace orva::testing {

// Boxes answered at once; `onMessage` runs while a box would be open, as the user's pause does.
// Input boxes take the next of `answers`, and count as cancelled when none is left.
class PausingPrompts final : public UserPrompts {
 public:
  void showMessage(const QString& text) override {
    messages.append(text);
    if (onMessage) onMessage(text);
  }
  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override {
    queries.append(caption + QStringLiteral("|") + prompt + QStringLiteral("|") + value);
    if (answers.isEmpty()) return false;
    value = answers.takeFirst();
    return true;
  }
  void beep() override {}

  QStringList messages;
  QStringList answers;
  QStringList queries;
  std::function<void(const QString&)> onMessage;
};

// A version list by model, fetched at once; what was asked, in order.
class FakeVersionList final : public FirmwareVersionSource {
 public:
  FetchId Refresh() override { return ++refreshes; }
  bool Fetched(FetchId) override { return true; }
  QString GetRemoteVersion(const QString& section, const QString& key) override {
    asked.append(section + QStringLiteral(":") + key);
    const auto found = latest.find(key);
    return found == latest.end() ? missing : found->second;
  }

  std::map<QString, QString> latest;
  // What the list gives for a model it lacks ("100"), or "0" for a list that was not read.
  QString missing = QStringLiteral("100");
  QStringList asked;
  FetchId refreshes = 0;
};

inline SimMeterConfig brandMeter(int number) { return SimBrandMeterConfig(number); }

// A left click on a tab as the user makes it: press, then release.
inline void clickTab(QTabBar& bar, int index) {
  const QPointF at = bar.tabRect(index).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &release);
}

inline SimMeterConfig modelMeter(const char* model, int number) {
  return SimModelMeterConfig(SimFindModelProfile(model).value_or(SimModelProfile{}), number);
}

class ConnectTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    writeLanguageFile(readFile(shippedLanguageFile()));
    setup_.prompts = &boxes_;
    setup_.deviceManager = &manager_;
    setup_.firmwareVersions = &versions_;
    // The user covers the meters when the program asks, as the program's simulated meters are.
    setup_.coverSensors = [this](bool covered) { bridge_->coverSensors(covered); };
    // The product pictures the build drew, beside the test's own program folder.
    QDir images(programFolder_.filePath(QStringLiteral("images")));
    ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
    const QDir built = QFileInfo(QStringLiteral(ORVA_PROGRAM_PATH)).dir().filePath(QStringLiteral("images"));
    for (const char* file : {"ORVA.jpg", "ORVAC.jpg"})
      ASSERT_TRUE(QFile::copy(built.filePath(QLatin1String(file)), images.filePath(QLatin1String(file)))) << file;
  }

  void plugBrandMeters(int count) {
    for (int i = 1; i <= count; ++i) bridge_->plug(brandMeter(i));
  }
  // The brand's meters as the program's simulated ones: each sees through the sensor its
  // calibration files describe, so that a measurement gives back the light.
  void plugProgramMeters(int count) {
    for (int i = 1; i <= count; ++i) {
      const SimMeterConfig config = brandMeter(i);
      bridge_->plug(config)->withOptics([&](SimOptics& optics) { optics.setSensor(SimModelSensorConfig(config)); });
    }
  }

  // The window, with the meters plugged so far listed.
  std::unique_ptr<TForm1> makeListedForm() {
    auto form = makeForm();
    pollAndTick(*form);
    return form;
  }

  // One pass of the library's polling, then one tick of the window's 50 ms timer.
  static void pollAndTick(TForm1& form) {
    DevMgrPoll();
    form.TimerDevRefreshTimer();
  }

  static void select(TForm1& form, int node) {
    form.tvDeviceList->setCurrentItem(form.tvDeviceList->topLevelItem(node));
  }

  static void connectAll(TForm1& form) {
    form.MultiCheck->setChecked(true);
    form.MultiCheckClick();
    form.btnConnectClick();
  }

  static QStringList usbSerials(const DeviceList& devices) {
    QStringList serials;
    for (const auto& device : devices) {
      const std::string_view serial = DeviceTextView(device->usbSerial);
      serials << QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size()));
    }
    return serials;
  }

  static int markedMeters() {
    int marked = 0;
    for (const auto& device : DevMgrSnapshot()) marked += device->connectedMark.load();
    return marked;
  }

  PausingPrompts boxes_;
  FakeVersionList versions_;
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  InstrumentDeviceManager manager_{bridge_, clock_, InstrumentDeviceManager::Polling::Caller};
};

}  // namespace orva::testing
