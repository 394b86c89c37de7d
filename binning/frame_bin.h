#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"

namespace orva {

class TBinEdt;
class TSpExpBSet;

// The binning page as the main window drives it: it keeps the shared values and the meter it
// is handed and makes its bin editor and column-setup dialog. Classifying, the bin file and
// the diagrams belong to the page itself and are not here yet.
class TframeBin : public PageFrame {
  Q_OBJECT

 public:
  // The bin editor it makes is owned by `owner`, the main window.
  TframeBin(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
            std::uint8_t* passSound, std::int32_t* averagingCount);

  void ResizeDiagrams();
  void LoadLastBinFile();
  void SaveLastBinFile();
  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
  void ClearDevice();
  void LoadLanguage(const QString& code);

  TBinEdt* binEditor() const { return binEditor_; }
  const HandedMeter& meter() const { return meter_; }

 private:
  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  TBinEdt* binEditor_;
  TSpExpBSet* columnSetup_;
  HandedMeter meter_;
};

}  // namespace orva
