#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/ui/component_list.h"

namespace orva {

class IniFile;
class TSpLang;
struct DeviceContext;

// The transmittance page as the main window drives it. Made without an owner; the main window
// sets its parent. Measuring and the reference comparison belong to the page itself.
class TfrTransm : public QWidget {
  Q_OBJECT

 public:
  TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
            std::int32_t* averagingCount);

  // Keeps the meter (none when null); the page's range comes from it.
  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  // SetDevice with no meter and the illuminance flag the page has.
  void ClearDevice();
  void LoadLanguage(const QString& code);

  const ComponentList& components() const { return components_; }
  const std::shared_ptr<DeviceContext>& device() const { return device_; }
  std::uint8_t illuminance() const { return illuminance_; }
  TSpLang* languageService() const { return language_; }
  const QString& languageCode() const { return languageCode_; }

 private:
  ComponentList components_;
  TSpLang* language_;
  const IniFile& languageFile_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  std::shared_ptr<DeviceContext> device_;
  std::uint8_t illuminance_ = 1;
  QString languageCode_;
};

}  // namespace orva
