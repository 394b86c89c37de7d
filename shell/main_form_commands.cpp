// The device page's commands on connected meters: the spectrum gain from the tree's menu, the
// correction-matrix slot, and the settings dialog applied to every meter.
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QTreeWidget>
#include <cmath>

#include "app/device_tree/sp_exp_dev_mgr.h"
#include "app/ui/user_prompts.h"
#include "data/items/numeric_text.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_settings.h"
#include "instrument/text/text_routines.h"
#include "shell/main_form.h"
#include "shell/sequence_guard.h"

namespace orva {
namespace {

// Checks a command in stages before it reaches a meter. A mouse press on the tree decides whether
// the gain menu opens, and S1Click tests the selected meter again before it asks for a value. The
// gain then passes a number check and a range check, and the stored settings and the tree follow
// only after the meter has taken it. setMatrixClick addresses the first connected meter alone.
constexpr std::uint16_t kGainProtocolVersion = 262;

// The two named models get the menu at any protocol version, but S1Click still asks for the
// version: a TZ970G at 261 sees the menu and is then told to update its firmware.
bool hasGainMenu(const DeviceContext& device) {
  if (device.protocolVersion >= kGainProtocolVersion) return true;
  const std::string_view model = DeviceTextView(device.modelName.get());
  return model == "TZ970G" || model == "HV260A";
}

}  // namespace

void TForm1::tvDeviceListMouseDown(Qt::MouseButton button) {
  tvDeviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const std::shared_ptr<DeviceContext> device = deviceTree_->GetSelectedDevice();
  if (!device) return;
  // The picture changes for unconnected meters too; the menu below needs a connected one.
  if (button == Qt::LeftButton) ShowImage(*device);
  if (device->connectedMark.load() == 0 || !hasGainMenu(*device)) return;
  if (button == Qt::RightButton) PopupMenu1->popup(QCursor::pos());
}

void TForm1::S1Click() {
  const std::shared_ptr<DeviceContext> selected = deviceTree_->GetSelectedDevice();
  if (!selected || selected->connectedMark.load() == 0) return;
  if (selected->protocolVersion < kGainProtocolVersion) {
    setup_.prompts->showMessage(Text("M_UPDATE_FIRMWARE", "Please update your firmware."));
    return;
  }
  QString text;
  if (!setup_.prompts->inputQuery(Text("M_SPD_GAIN_TITLE", "Set SPD gain"), Text("M_SPD_GAIN", "SPD gain"),
                                  text))
    text.clear();
  // Compared before trimming, so a leading or trailing space keeps these texts from matching.
  if (text == QStringLiteral("grid show")) GroupBox2->show();
  if (text == QStringLiteral("grid hides")) GroupBox2->hide();
  // Every later result of the meter is scaled by it: only a number is taken, as the checker takes one.
  const QString typed = text.trimmed();
  if (!IsNumberText(typed)) {
    setup_.prompts->showMessage(Text("M_SPD_GAIN_WRONG", "Please input the correct gain."));
    return;
  }
  const float gain = StrToFloatAny(typed.toLatin1().constData());
  // Infinity and NaN fail the first test, zero and negative values the second: 0.5 passes, 0 and
  // -1 do not.
  if (!std::isfinite(gain) || gain <= 0.0f) {
    setup_.prompts->showMessage(Text("M_SPD_GAIN_WRONG", "Please input the correct gain."));
    return;
  }
  // Writing back gains that were never read would overwrite the meter's X, Y and Z gains.
  const std::shared_ptr<DeviceContext> device = DevMgrFind(DeviceTextView(selected->usbSerial));
  float x = 0.0f, y = 0.0f, z = 0.0f, oldGain = 0.0f;
  // The chain stops at the first failure, so the write is reached only with x, y and z as just
  // read. The old gain is read along with them and replaced by the new one.
  if (!device || !DevGetUserGains(*device, x, y, z, oldGain) || !DevSetUserGains(*device, x, y, z, gain)) {
    setup_.prompts->showMessage(
        Text("M_SPD_GAIN_NOT_WRITTEN", "The meter's gains could not be read or written."));
    return;
  }
  // Done after the write, so a failed write leaves the stored gain as it was.
  device->settings.update([gain](MeasureSettings& settings) { settings.spectrumGain = gain; });
  deviceTree_->Fill(detectedDevices_);
}

void TForm1::setMatrixClick() {
  if (connectedDevices_.empty()) return;
  const DeviceContext& first = *connectedDevices_.front();
  const int slot = DevMgrSlotOfDevice(first);
  const int index = sComboBox1->currentIndex();
  // An empty selection has index -1, which the cast would turn into a huge number; the sign tests
  // come first and lead to the failure message.
  const bool selected = slot >= 0 && index >= 0 && DevSelectMatrix(slot, static_cast<std::uint32_t>(index));
  setup_.prompts->showMessage(selected ? Text("M_SET_MATRIX_DONE", "set matrix success.")
                                       : Text("M_SET_MATRIX_FAILED", "something are error."));
}

}  // namespace orva
