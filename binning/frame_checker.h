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

// The pass/fail checker page as the main window drives it: it keeps the shared values and the
// meter it is handed. Its quantities, limits and verdicts belong to the page itself.
class TframeChecker : public QWidget {
  Q_OBJECT

 public:
  TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                std::uint8_t* passSound, std::uint8_t* failSound, std::int32_t* averagingCount);

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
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
  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::uint8_t* failSound_;
  std::int32_t* averagingCount_;
  std::shared_ptr<DeviceContext> device_;
  std::uint8_t illuminance_ = 1;
  std::int32_t specialModel_ = 0;
  QString languageCode_;
};

}  // namespace orva
