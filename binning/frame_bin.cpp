#include "binning/frame_bin.h"

#include <utility>

#include "binning/bin_editor.h"
#include "view/sp_exp_bset.h"

namespace orva {

TframeBin::TframeBin(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                     std::uint8_t* passSound, std::int32_t* averagingCount)
    : PageFrame(owner, {}, QStringLiteral("frameBin"), "TframeBin", language, languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      averagingCount_(averagingCount),
      binEditor_(new TBinEdt(owner)),
      columnSetup_(new TSpExpBSet(this)) {
  showNote(QStringLiteral("The binning page is not built yet."));
}

void TframeBin::ResizeDiagrams() { update(); }

void TframeBin::LoadLastBinFile() {}

void TframeBin::SaveLastBinFile() {}

void TframeBin::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                          std::int32_t specialModel) {
  meter_.set(std::move(device), illuminance, specialModel);
}

void TframeBin::ClearDevice() { meter_.clear(); }

void TframeBin::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
