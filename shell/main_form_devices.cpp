// The main window's list of detected meters and its device tree, rebuilt as meters come and go.
#include <string_view>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "shell/main_form.h"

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

}  // namespace orva
