#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ui/page_frame.h"

class QAbstractButton;
class QTimer;

namespace orva {

struct DeviceContext;

// The measurement view page as the main window drives it: it keeps the shared values and the
// meters it is handed and carries the fields the main window reads. Capturing, the result
// queue, the periodic engine and the diagrams belong to the page itself and are not here yet.
class TfrmView : public PageFrame {
  Q_OBJECT

 public:
  using DeviceList = std::vector<std::shared_ptr<DeviceContext>>;

  TfrmView(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
           std::uint8_t* passSound, std::int32_t* averagingCount);

  // Keeps the meters of the list; with no list the view keeps no meter.
  void SetDevices(const DeviceList* devices, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevices with no list, the illuminance flag the view has and no special model.
  void ClearDevices();
  void ResizeDiagrams();
  // Ends a continuous capture; true when its engine stopped.
  bool StopCapture();
  void SaveSplitterSizes();
  // Re-captions the view's own components and keeps the code.
  void LoadLanguage(const QString& code);

  const DeviceList& devices() const { return devices_; }
  std::uint8_t illuminance() const { return illuminance_; }
  std::int32_t specialModel() const { return specialModel_; }

  // Read at close and on tab changes: 1 while a continuous capture runs.
  std::int32_t continuousCaptureRunning = 0;
  // Set when a periodic cycle found a meter gone; read and cleared by the main window.
  std::uint8_t connectionLost = 0;
  QAbstractButton* sbtnConCapture = nullptr;
  // The result timer: runs while the VIEW tab is shown.
  QTimer* Timer1 = nullptr;

 private:
  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  DeviceList devices_;
  std::uint8_t illuminance_ = 1;
  std::int32_t specialModel_ = 0;
};

}  // namespace orva
