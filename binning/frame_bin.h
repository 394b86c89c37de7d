#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/ui/component_list.h"

namespace orva {

class IniFile;
class TBinEdt;
class TSpExpBSet;
class TSpLang;
struct DeviceContext;

// The binning page as the main window drives it: it keeps the shared values and the meter it
// is handed and makes its bin editor and column-setup dialog. Classifying, the bin file and
// the diagrams belong to the page itself and are not here yet.
class TframeBin : public QWidget {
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

  const ComponentList& components() const { return components_; }
  TBinEdt* binEditor() const { return binEditor_; }
  const std::shared_ptr<DeviceContext>& device() const { return device_; }
  std::uint8_t illuminance() const { return illuminance_; }
  std::int32_t specialModel() const { return specialModel_; }
  TSpLang* languageService() const { return language_; }
  const QString& languageCode() const { return languageCode_; }

 private:
  ComponentList components_;
  TSpLang* language_;
  const IniFile& languageFile_;
  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  TBinEdt* binEditor_;
  TSpExpBSet* columnSetup_;
  std::shared_ptr<DeviceContext> device_;
  std::uint8_t illuminance_ = 1;
  std::int32_t specialModel_ = 0;
  QString languageCode_;
};

}  // namespace orva
