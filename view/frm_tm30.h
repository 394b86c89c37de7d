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

// The TM-30 page as the main window drives it. The main window keeps it without a parent, so
// it is never shown; its tab is gone from the page control.
class TfrmTM30 : public QWidget {
  Q_OBJECT

 public:
  TfrmTM30(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
           std::int32_t* averagingCount);

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  void ClearDevice();
  void LoadLanguage(const QString& code);

  const ComponentList& components() const { return components_; }
  const std::shared_ptr<DeviceContext>& device() const { return device_; }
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
