// The binning page's meter upload with its window checks, and the test controls and handlers the
// page keeps without showing them.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/language/language_files.h"
#include "binning/bin_editor.h"
#include "binning/frame_bin.h"
#include "data/bins/bin_file_io.h"
#include "data/bins/bin_geometry.h"
#include "data/bins/device_bin_file.h"
#include "data/files/file_bytes.h"
#include "instrument/device/device_context.h"
#include "instrument/device/device_manager.h"
#include "instrument/text/text_routines.h"
#include "view/cie/sp_exp_cie.h"
#include "data/items/numeric_text.h"

namespace orva {
namespace {

// The meter's storage that holds its bin set.
constexpr int kBinStorage = 4;

}  // namespace

// Checks the current bin set against the meter's window and sends it, and serves a few extra
// controls. On the upload click the editor's set is written to the last-set file,
// PrepareDeviceBinFile rewrites and checks that same file, and only a file that passes goes to the
// upload_ callback. The two window checks hand over to free functions of the same name.
bool TframeBin::BinFitsDeviceWindow(const BinQuad& corners) { return orva::BinFitsDeviceWindow(corners); }

bool TframeBin::EllipseFitsDeviceWindow(float cx, float cy, float a, float b, float angle) const {
  // The orva:: qualifier is needed here, since the bare name would find this member instead of the
  // free function. The steps come from the 1931 painter, as in PrepareDeviceBinFile.
  return orva::EllipseFitsDeviceWindow(cx, cy, a, b, angle, cie1931_->ellipseSteps());
}

bool TframeBin::PrepareDeviceBinFile(const QString& path) {
  // Both lists must hold something; a set with bins alone or ellipses alone is refused before the
  // file is touched.
  if (binEditor_->bins().empty() || binEditor_->ellipses().empty()) return false;
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) return false;
  // A decimal comma becomes a point, so "0,3127" turns into "0.3127". The replacement covers the
  // whole text and is saved before the check, so it stays on disk even when a bin or ellipse is
  // refused.
  std::replace(text->begin(), text->end(), ',', '.');
  if (!SaveFileBytes(path, *text)) return false;
  switch (CheckDeviceBinText(*text, cie1931_->ellipseSteps())) {
    case DeviceBinCheck::BinOutside:
      tell("M_VIEW_INPUT_POSITIVE_INTEGER_BIN");
      return false;
    case DeviceBinCheck::EllipseOutside:
      tell("M_VIEW_INPUT_POSITIVE_INTEGER_ELPS");
      return false;
    case DeviceBinCheck::Fine:
      break;
  }
  return true;
}

void TframeBin::sbtnLoadBinDeviceClick() {
  if (!meter_.device) return tell("M_DEV_CONNECT_FIRST");
  const QString model = deviceModel();
  if (model != QLatin1String("TZ840B") && model != QLatin1String("TZ840B SUPREME"))
    return tell("M_BIN_ONLY_TZ840B");
  // Saved first so that the file sent holds the editor's present set and not that of an earlier
  // save.
  SaveLastBinFile();
  const QString path = LastBinSetPath();
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  if (!PrepareDeviceBinFile(path)) return tell("M_FRBIN_LOAD_DEVICE_FAIL");
  DevMgrSlotOfDevice(*meter_.device);
  const bool uploaded = upload_ && upload_(*meter_.device, path, kBinStorage);
  tell(uploaded ? "M_FRBIN_LOAD_DEVICE_SUCCESS" : "M_FRBIN_LOAD_DEVICE_FAIL");
}

void TframeBin::sButton6Click() {
  std::string names;
  if (cie1931_->GetBinNames(names, WideTextFloat(sedtX_->text()), WideTextFloat(sedtY_->text())))
    slblBinName_->setText(QString::fromStdString(names));
  else
    slblBinName_->setText(languageText(languageFile_, languageCode_, QStringLiteral("M_BIN_NOT_EXIST"),
                                       QStringLiteral("Not Exist!")));
}

void TframeBin::sbtnCrossClick() {
  const BinPoint square[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const BinPoint point : {BinPoint{0.5f, 0.5f}, BinPoint{1.5f, 0.5f}, BinPoint{1.0f, 1.0f}})
    PointInConvexPolygon(point, square);
}

void TframeBin::sbtnZoomFitBinClick() {
  // A diagram whose panel is hidden keeps its zoom and position.
  onVisiblePainters([](TSpExpCIE& painter) { painter.ResetView(); });
}

void TframeBin::sButton3Click() {}

}  // namespace orva
