// The main window's list of detected meters and its device tree, rebuilt as meters come and go,
// and the meters it hands to the pages.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <string_view>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "app/ui/user_prompts.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "shell/main_form.h"
#include "shell/meter_notices.h"
#include "shell/product_pictures.h"
#include "shell/sequence_guard.h"
#include "view/transm/fr_transm.h"
#include "view/tm30/frm_tm30.h"
#include "view/page/frm_view.h"

namespace orva {
namespace {

// The brand's meter reports one of the older model names; it is shown, and compared by the
// pages, under the brand's name.
constexpr std::string_view kBrandModel = "ORVA ONE";
constexpr std::string_view kBrandReportedModel = "PY310A";
constexpr std::string_view kRenamedReportedModel = "RU310A";
constexpr std::string_view kRenamedModel = "RU-947";

}  // namespace

void TForm1::TimerDevRefreshTimer() {
  // The change stays reported in the library until the sequence has closed its boxes.
  if (sequencesRunning_ > 0) return;
  tellFirmwareNotices();
  if (!DevMgrTakeChangedFlag()) return;
  tellSharedUsbSerials();
  // A meter that fails to open reports a change on every pass; only a different set of open
  // meters counts.
  DeviceList open = DevMgrSnapshot();
  if (open == openDevices_) return;
  openDevices_ = std::move(open);

  const DeviceList listedBefore = detectedDevices_;
  RefreshDeviceList();
  deviceTree_->Fill(detectedDevices_);
  tellListedMeterNotices(listedBefore);
  if (frmView_->connectionLost != 0 || frameLog_->connectionLost != 0) {
    endConnection(true);
    return;
  }
  if (!btnConnect->isEnabled()) endConnection(false);
}

void TForm1::tellSharedUsbSerials() {
  const SequenceGuard sequence(sequencesRunning_);
  for (const std::string& usbSerial : DevMgrTakeSharedUsbSerials())
    setup_.prompts->showMessage(SharedUsbSerialNotice(usbSerial));
}

void TForm1::tellListedMeterNotices(const DeviceList& listedBefore) {
  const SequenceGuard sequence(sequencesRunning_);
  const std::set<std::string> shared = SharedSerialNumbers(detectedDevices_);
  std::erase_if(toldSerialNumbers_, [&](const std::string& serial) { return !shared.contains(serial); });
  for (const std::string& serial : shared)
    if (toldSerialNumbers_.insert(serial).second)
      setup_.prompts->showMessage(SharedSerialNumberNotice(serial));
  for (const std::shared_ptr<DeviceContext>& device : detectedDevices_) {
    if (std::find(listedBefore.begin(), listedBefore.end(), device) != listedBefore.end()) continue;
    if (const QString notice = RefusedCalibrationNotice(*device); !notice.isEmpty())
      setup_.prompts->showMessage(notice);
  }
}

void TForm1::endConnection(bool lostByPage) {
  DetachPages();
  ClearDeviceList(connectedDevices_);
  connected_ = 0;
  setDeviceTabActiveIcon();
  if (lostByPage) {
    deviceTree_->Fill(detectedDevices_);
    deviceTree_->ClearConnected();
    ImgProduct->clear();
  }
  btnConnect->setEnabled(true);
  btnDark->setEnabled(false);
  MultiCheck->setEnabled(true);
  ApplyLanguage(languageCode());
  stopPeriodicRuns();
}

void TForm1::stopPeriodicRuns() {
  frmView_->connectionLost = 0;
  if (frmView_->sbtnConCapture) frmView_->sbtnConCapture->setChecked(false);
  frameLog_->connectionLost = 0;
  frmView_->StopCapture();
  frameLog_->StopCapture();
}

void TForm1::RefreshDeviceList() {
  detectedDevices_.clear();
  for (const std::shared_ptr<DeviceContext>& device : DevMgrSnapshot()) {
    device->modelName.update([](DeviceText& model) {
      if (DeviceTextView(model) == kBrandReportedModel)
        SetDeviceText(model, kBrandModel);
      else if (DeviceTextView(model) == kRenamedReportedModel)
        SetDeviceText(model, kRenamedModel);
    });
    // Only the brand's meters are listed; the others stay open in the library, unseen.
    if (DeviceTextView(device->modelName.get()) == kBrandModel) detectedDevices_.push_back(device);
  }
}

void TForm1::ClearDeviceList(DeviceList& devices) {
  devices.clear();
  DevMgrClearMarks();
}

void TForm1::DetachPages() {
  frmView_->ClearDevices();
  frameChecker_->ClearDevice();
  frameLog_->ClearDevice();
  frameBin_->ClearDevice();
  frTransm_->ClearDevice();
  frmTM30_->ClearDevice();
}

void TForm1::AttachPages(const std::shared_ptr<DeviceContext>& device) {
  const std::int32_t specialModel = HasSpecialModel(connectedDevices_) ? 1 : 0;
  frmView_->SetDevices(&connectedDevices_, illuminance_, specialModel);
  frameChecker_->SetDevice(device, illuminance_, specialModel);
  frameLog_->SetDevice(device, illuminance_, specialModel);
  frameBin_->SetDevice(device, illuminance_, specialModel);
  frTransm_->SetDevice(device, illuminance_);
  frmTM30_->SetDevice(device, illuminance_);
}

bool TForm1::HasSpecialModel(const DeviceList& devices) {
  for (const std::shared_ptr<DeviceContext>& device : devices) {
    const DeviceText model = device->modelName.get();
    const std::string_view name = DeviceTextView(model);
    if (name == "TZ840C" || name == "QEX470" || name == kBrandModel) return true;
  }
  return false;
}

std::shared_ptr<DeviceContext> TForm1::FirstDevice() {
  if (detectedDevices_.empty()) return nullptr;
  connectedDevices_.push_back(detectedDevices_.front());
  return detectedDevices_.front();
}

void TForm1::ReduceToOneDevice() {
  if (connectedDevices_.size() < 2) return;
  ClearDeviceList(connectedDevices_);
  DetachPages();
  deviceTree_->Fill(detectedDevices_);
  deviceTree_->ClearConnected();
  const std::shared_ptr<DeviceContext> device = FirstDevice();
  // The meter stays connected, so its mark does too: every later refill of the tree, the
  // product picture and the tree's menu go by the mark.
  if (device) device->connectedMark = 1;
  AttachPages(device);
  if (device) deviceTree_->SetConnected(*device);
}

void TForm1::ShowImage(const DeviceContext& device) {
  const std::string_view file =
      productPictureFile(DeviceTextView(device.modelName.get()), device.connectedMark.load() != 0);
  if (file.empty()) return;
  const QString path = programFolder_ + QStringLiteral("/images/") +
                       QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
  QPixmap picture;
  if (QFileInfo::exists(path) && picture.load(path)) ImgProduct->setPixmap(picture);
}

}  // namespace orva
