#include "binning/frame_bin.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "binning/bin_editor.h"
#include "view/sp_exp_bset.h"

namespace orva {

TframeBin::TframeBin(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                     std::uint8_t* passSound, std::int32_t* averagingCount)
    : QWidget(owner),
      language_(language),
      languageFile_(languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      averagingCount_(averagingCount),
      binEditor_(new TBinEdt(owner)),
      columnSetup_(new TSpExpBSet(this)) {
  nameComponent(this, QStringLiteral("frameBin"), "TframeBin");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("The binning page is not built yet."), this);
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
}

void TframeBin::ResizeDiagrams() { update(); }

void TframeBin::LoadLastBinFile() {}

void TframeBin::SaveLastBinFile() {}

void TframeBin::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                          std::int32_t specialModel) {
  device_ = std::move(device);
  illuminance_ = illuminance;
  specialModel_ = specialModel;
}

void TframeBin::ClearDevice() { SetDevice(nullptr, illuminance_, 0); }

void TframeBin::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
