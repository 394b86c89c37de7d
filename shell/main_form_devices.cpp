// The main window's list of detected meters and its device tree, rebuilt as meters come and go.
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <string_view>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "shell/main_form.h"
#include "shell/product_pictures.h"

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
  if (!DevMgrTakeChangedFlag()) return;
  RefreshDeviceList();
  deviceTree_->Fill(detectedDevices_);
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

void TForm1::ShowImage(const DeviceContext& device) {
  const std::string_view file =
      productPictureFile(DeviceTextView(device.modelName.get()), device.connectedMark.load() != 0);
  if (file.empty()) return;
  const QString path = programFolder_ + QStringLiteral("/images/") +
                       QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
  QPixmap picture;
  if (QFileInfo::exists(path) && picture.load(path)) ImgProduct->setPixmap(picture);
}

void TForm1::tvDeviceListMouseDown(Qt::MouseButton button) {
  tvDeviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const std::shared_ptr<DeviceContext> device = deviceTree_->GetSelectedDevice();
  if (!device) return;
  if (button == Qt::LeftButton) ShowImage(*device);
}

}  // namespace orva
