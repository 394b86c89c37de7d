// Connecting the detected meters, disconnecting them, and their dark calibration. Every step
// finds its meter again by serial: the hot-plug thread may close any meter meanwhile.
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "app/firmware/firmware_version.h"
#include "app/firmware/firmware_version_source.h"
#include "app/tasks/parallel_tasks.h"
#include "app/ui/user_prompts.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_settings.h"
#include "instrument/device/flicker_driver.h"
#include "shell/dark_form.h"
#include "shell/firmware_notice.h"
#include "shell/main_form.h"
#include "shell/sequence_guard.h"
#include "view/page/frm_view.h"

namespace orva {
namespace {

// Takes meters into the connection and out of it, and runs their dark calibration. btnConnectClick
// fills connectedDevices_ from the tree's selection or, in multi-device mode, from the open
// meters; it then sets clocks, queues firmware checks, applies the settings, calibrates where
// needed and attaches the pages. btnDisconnectClick takes the pages off before it drops the list.
// connected_ tells the two states apart and selects the device tab's icon. The list may name a
// meter that has since been closed, so steps that need a hold skip a meter they cannot get.
constexpr std::size_t kMostConnectedMeters = 16;
constexpr auto kDarkSettleTime = std::chrono::milliseconds(100);

QString deviceText(const DeviceText& text) {
  // The length is passed along, so the conversion does not rely on a terminating zero.
  const std::string_view view = DeviceTextView(text);
  return QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size()));
}

// Two meters may show one serial number: each is named by its own record.
int slotOf(const DeviceContext& device) { return DevMgrSlotOfDevice(device); }

// The open record of a meter the window listed; null once the meter has been closed.
std::shared_ptr<DeviceContext> openAgain(const DeviceContext& device) {
  return DevMgrFind(DeviceTextView(device.usbSerial));
}

// The first detected meter and every open meter after it, in the library's order.
DeviceList firstAndFollowing(const DeviceContext& first) {
  DeviceList open = DevMgrSnapshot();
  const auto start = std::find_if(open.begin(), open.end(), [&](const std::shared_ptr<DeviceContext>& device) {
    return DeviceTextView(device->usbSerial) == DeviceTextView(first.usbSerial);
  });
  // With A, B, C and D open and B as the first, this gives B, C and D. If the first meter has been
  // closed, the search ends at open.end() and the list is empty, which btnConnectClick takes as
  // nothing to connect.
  return DeviceList(start, open.end());
}

}  // namespace

// Only the next connect reads this flag, and the box is locked while meters are connected.
void TForm1::MultiCheckClick() { multiDevice_ = MultiCheck->isChecked() ? 1 : 0; }

void TForm1::takeIntoConnection(const std::shared_ptr<DeviceContext>& device) {
  // The mark is what lets tvDeviceListMouseDown and S1Click accept the meter.
  device->connectedMark = 1;
  // A meter that cannot switch its exposure mode gets 0 whatever the user's setting;
  // ApplyDeviceSettings keeps the same rule.
  const std::int32_t exposureMode = device->exposureModeCapable != 0 ? setting_.exposureMode : 0;
  device->settings.update([&](MeasureSettings& settings) { settings.exposureMode = exposureMode; });
  ShowImage(*device);
  connectedDevices_.push_back(device);
}

void TForm1::btnConnectClick() {
  const SequenceGuard sequence(sequencesRunning_);
  const QString tooMany = Text("M_DEV_MAX_SIZE", "Device max size is 16!");
  // Sixteen detected meters pass and seventeen are refused, even if only one is selected.
  if (detectedDevices_.size() > kMostConnectedMeters) {
    setup_.prompts->showMessage(tooMany);
    return;
  }
  // takeIntoConnection appends, so the previous connection's meters have to go first.
  ClearDeviceList(connectedDevices_);

  DeviceList chosen;
  if (multiDevice_ != 0 && !detectedDevices_.empty()) {
    chosen = firstAndFollowing(*detectedDevices_.front());
  } else {
    const std::shared_ptr<DeviceContext> selected = deviceTree_->GetSelectedDevice();
    if (!selected) return;
    if (std::shared_ptr<DeviceContext> open = openAgain(*selected)) chosen.push_back(std::move(open));
  }
  if (chosen.empty()) return;
  // The meters after the first need not be listed, so the count is checked again.
  if (chosen.size() > kMostConnectedMeters) {
    setup_.prompts->showMessage(tooMany);
    return;
  }
  // The first meter decides for the whole connection.
  illuminance_ = chosen.front()->extendedModel == 0 ? 1 : 0;
  for (const std::shared_ptr<DeviceContext>& device : chosen) takeIntoConnection(device);

  // The hold ends with this statement, before the loop below, where SetDeviceClock takes a hold of
  // its own.
  if (DeviceHold first = DevMgrHoldSlot(slotOf(*connectedDevices_.front())))
    FlickerDriverInit(first->flickerDriver, *first);

  // Walks a copy, so a change to connectedDevices_ during the loop cannot invalidate it.
  for (const std::shared_ptr<DeviceContext>& listed : DeviceList(connectedDevices_)) {
    const std::shared_ptr<DeviceContext> device = openAgain(*listed);
    if (!device) continue;
    deviceTree_->ClearConnected();
    SetDeviceClock(*device);
    deviceTree_->SetConnected(*device);
    const std::string_view firmware = DeviceTextView(device->firmwareVersion);
    // The check gets its own copies of the serial, model and version, so it can outlive the
    // meter's record.
    if (setup_.firmwareVersions && !firmwareOfSecondGeneration(firmware))
      firmwareChecks_.push_back({std::string(DeviceTextView(device->usbSerial)), deviceText(device->modelName.get()),
                                 device->extendedModel != 0, currentFirmwareVersion(firmware)});
  }
  // The list is asked for anew at every connect; the notices wait for it, the connect does not.
  if (!firmwareChecks_.empty()) {
    // Checks are queued only when a version source exists, so a list that is not empty also means
    // the pointer is set.
    firmwareFetch_ = setup_.firmwareVersions->Refresh();
    tellFirmwareNotices();
  }

  connected_ = 1;
  // Must come before ApplyDeviceSettings, which sets the flag back to 0 for meters that run
  // synchronised; the other way round, this would overwrite it.
  SetAutoDark(1);
  ApplyDeviceSettings();
  // Calibration comes before the pages are attached to the first meter.
  if (!AllCalibrated()) RunDarkCalibration();
  AttachPages(connectedDevices_.front());
  btnConnect->setEnabled(false);
  MultiCheck->setEnabled(false);
  btnDark->setEnabled(true);
  setDeviceTabActiveIcon();
}

void TForm1::tellFirmwareNotices() {
  if (firmwareChecks_.empty() || !setup_.firmwareVersions->Fetched(firmwareFetch_)) return;
  const SequenceGuard sequence(sequencesRunning_);
  // The queue is emptied before the first message opens, so a call that arrives meanwhile finds
  // nothing and no notice appears twice.
  const std::vector<FirmwareCheck> checks = std::exchange(firmwareChecks_, {});
  const FirmwareNoticeTexts english;
  const FirmwareNoticeTexts noticeTexts{Text("M_FIRMWARE_NOTICE", english.website),
                                        Text("M_FIRMWARE_NOTICE_CONTACT", english.contact)};
  for (const FirmwareCheck& check : checks) {
    // A meter pulled out since its connect is nothing to tell about.
    if (!DevMgrFind(check.usbSerial)) continue;
    // "0" when the fetch failed: older than nothing, so no notice; the next connect asks again.
    const QString latest = setup_.firmwareVersions->GetRemoteVersion(QStringLiteral("FIRMWARE_ORVA"), check.model);
    if (!IsUpToDate(check.current.toLatin1().toStdString(), latest.toLatin1().toStdString()))
      setup_.prompts->showMessage(firmwareNotice(check.model, check.extendedModel, check.current, latest, noticeTexts));
  }
}

void TForm1::btnDisconnectClick() {
  if (connected_ == 1) {
    // The pages let go of the meters before the list is cleared.
    DetachPages();
    ClearDeviceList(connectedDevices_);
    // Set before the icon call below, which reads it.
    connected_ = 0;
    setDeviceTabActiveIcon();
    deviceTree_->Fill(detectedDevices_);
    deviceTree_->ClearConnected();
    btnConnect->setEnabled(true);
    btnDark->setEnabled(false);
    ImgProduct->clear();
  } else {
    const SequenceGuard sequence(sequencesRunning_);
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_DEV_NO_DEVICE_CONNECT_NOW"), languageCode()));
  }
  // Runs in both cases, so pressing the button with nothing connected also resets these controls,
  // after the message.
  MultiCheck->setEnabled(true);
  CheckBox1->setEnabled(false);
  CheckBox1->setChecked(false);
  ApplyLanguage(languageCode());
}

void TForm1::SetDeviceClock(const DeviceContext& device) {
  DeviceHold held = DevMgrHoldSlot(slotOf(device));
  if (!held) return;
  // One reading serves all six fields, so they agree even if a second or a day ends in between.
  const QDateTime now = QDateTime::currentDateTime();
  MeterDateTime clock;
  clock.second = now.time().second();
  clock.minute = now.time().minute();
  clock.hour = now.time().hour();
  clock.day = now.date().day();
  clock.month = now.date().month();
  clock.year = now.date().year();
  DevSetClock(*held, clock);
}

void TForm1::SetAutoDark(std::int32_t flag) {
  for (const std::shared_ptr<DeviceContext>& device : connectedDevices_) DevSetCaptureFlag(slotOf(*device), flag);
}

void TForm1::ApplyDeviceSettings() {
  for (const std::shared_ptr<DeviceContext>& device : connectedDevices_) {
    const std::int32_t exposureMode = device->exposureModeCapable != 0 ? setting_.exposureMode : 0;
    device->settings.update([&](MeasureSettings& settings) { settings.exposureMode = exposureMode; });
    const int slot = slotOf(*device);
    const bool calibrationFiles = DevHasCalibrationFiles(slot);
    // Synchronised measuring needs both the meter's calibration files and a sync mode; if either
    // is missing, the meter goes to the else branch with capture flag 1.
    if (calibrationFiles && setting_.syncMode != 0) {
      DevSetCaptureFlag(slot, 0);
      DevSetEngineMode(slot, setting_.syncTimeMode);
      // A setting of 500 is passed as 500000; the cast makes the multiplication unsigned.
      DevSetMaxIntegration(slot, static_cast<std::uint32_t>(setting_.maximumTime) * 1000u);
    } else {
      DevSetCaptureFlag(slot, 1);
    }
    DevSetSyncParams(slot, setting_.syncMode, setting_.frequency);
  }
}

// True when no connected meter is left waiting, so also for an empty list. Meters whose
// synchronousMode is 0 are passed over; for the others, a missing engine counts as not calibrated.
bool TForm1::AllCalibrated() const {
  for (const std::shared_ptr<DeviceContext>& listed : connectedDevices_) {
    // The engine belongs to whoever holds the meter; a meter already gone has nothing to calibrate.
    DeviceHold device = DevMgrHoldSlot(slotOf(*listed));
    if (!device || device->settings.get().synchronousMode == 0) continue;
    if (!device->measureEngine || !device->measureEngine->darkReady) return false;
  }
  return true;
}

void TForm1::btnDarkClick() { RunDarkCalibration(); }

void TForm1::RunDarkCalibration() {
  const SequenceGuard sequence(sequencesRunning_);
  setup_.clock->sleepFor(kDarkSettleTime);
  std::vector<int> meterSlots;
  bool withoutShutter = false;
  for (const std::shared_ptr<DeviceContext>& device : connectedDevices_) {
    // Every connected meter adds an entry, even one whose slot is no longer found, so that places
    // in this list match places in connectedDevices_. The lookup of lit sensors below depends on
    // it.
    meterSlots.push_back(slotOf(*device));
    if (device->builtInShutter == 0) withoutShutter = true;
  }
  // One meter without a shutter is enough to ask for covered sensors, and the calibration then
  // runs even with sync mode 0. If all have shutters, sync mode 0 ends it here.
  if (withoutShutter) {
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_DEV_PUT_SENSOR_ON_TZ840"), languageCode()));
    if (setup_.coverSensors) setup_.coverSensors(true);
  } else if (setting_.syncMode == 0) {
    setup_.prompts->showMessage(Text("M_DARK_NOT_REQUIRED", "Not required."));
    return;
  }
  fmDark_->ShowPainted();
  const DarkCalibration calibration = DarkCalibrateDevices(meterSlots, *setup_.clock, setup_.darkStep);
  // Takes back the cover request made above, before the result is shown.
  if (withoutShutter && setup_.coverSensors) setup_.coverSensors(false);
  fmDark_->SetDispMode(calibration.calibrated);
  if (calibration.lit.empty()) return;
  QStringList lit;
  // These are places in meterSlots, not slot numbers: place 1 names the second connected meter.
  for (const std::size_t place : calibration.lit)
    if (place < connectedDevices_.size()) lit << deviceText(connectedDevices_[place]->serialNumber);
  setup_.prompts->showMessage(GetMsg(QStringLiteral("M_DARK_SENSOR_LIT"), languageCode()) + QLatin1Char(' ') +
                              lit.join(QStringLiteral(", ")));
}

void TForm1::setDeviceTabActiveIcon() {
  // The tab is looked up by its sheet, so the icon lands on the right tab even if the order
  // changes.
  const int device = pcMain->indexOf(tsDEVICE);
  const TabIconPair icons = connected_ == 1 ? kDeviceConnectedIcons : kDeviceIcons;
  pcMain->setTabIcon(device, tabImages_[static_cast<std::size_t>(icons.active)]);
}

}  // namespace orva
