#pragma once
// The transmittance page: with the first connected meter the user measures a reference spectrum
// (the template) and the spectrum through a sample (the inspection); the page keeps both, the
// transmittance in percent at every whole wavelength, and shows the mean transmittance over a
// static range (two marks) or a band that can be dragged. The three rows are saved to and loaded
// from a transmittance table file. Made without an owner; the main window sets its parent.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"
#include "data/files/transmit_table_file.h"
#include "data/queues/sp_tank_q.h"
#include "view/transm/sp_exp_sptm_area.h"
#include "view/transm/transmit_maths.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace orva {

class PageDialogs;
class SpectrumChartWidget;
class TSpExpSptm;
struct ChartSeries;
struct SptmMark;

class TfrTransm : public PageFrame {
  Q_OBJECT

 public:
  // The capture colours: red for the template, green for the inspection.
  static constexpr TColor kTemplateColour = 255;
  static constexpr TColor kInspectionColour = 65280;

  // Without dialogs the page answers with Qt boxes of its own.
  TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
            std::int32_t* averagingCount, PageDialogs* dialogs = nullptr);
  ~TfrTransm() override;

  // Keeps the meter (none when null); the page's range, marks and exposure list follow it. A
  // meter whose range the arrays cannot hold is refused with a message, and the page keeps none.
  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  // SetDevice with no meter and the illuminance flag the page has; the range stays.
  void ClearDevice();
  void LoadLanguage(const QString& code);

  void tbtnTemplateClick();
  void tbtnInspectionClick();
  void tbtnTranAutoClick() { SetAutoMode(true); }
  void tbtnTranManualClick() { SetAutoMode(false); }
  void cbChkExpTimeCloseUp();
  // Enter in the exposure box.
  void cbChkExpTimeKeyDown();
  void srbStatic_rangeClick() { SetRangeMode(); }
  void srbDynamic_moveClick() { SetRangeMode(); }
  void tbtnRangeSureClick();
  void tbtnCenterSureClick();
  void cbwidCloseUp();
  // Enter in the width box.
  void cbwidKeyDown();
  void tbtnTranSaveClick();
  void ssb_clearClick() { ClearData(); }
  void sbtnLoadDataClick();
  // The mouse on the transmittance chart, in its pixels: picks and drags a mark line (static
  // range) or the band (moving band).
  void Chart_areaMouseDown(int x, int y);
  void Chart_areaMouseMove(int x, int y);

  void ClearData();
  void ShowRangeMean();
  void ShowBandMean(int centre, int halfWidth);

  const HandedMeter& meter() const { return meter_; }
  const TSPTankQMgr& queue() const { return queue_; }
  const TransmitTable& spectra() const { return table_; }
  // The transmittance area: one point per whole wavelength in percent, in its wavelength's colour.
  const std::vector<TransmitPoint>& area() const { return area_; }
  const ChartSeries& areaSeries() const { return *areaSeries_; }
  const TSpExpSptm& comparePainter() const { return *comparePainter_; }
  const TSpExpSptm& transmittancePainter() const { return *areaPainter_; }
  const TSpExpSptmArea& bandObject() const { return *band_; }
  int deviceStart() const { return deviceStart_; }
  int deviceEnd() const { return deviceEnd_; }
  int halfWidth() const { return halfWidth_; }
  int rangeMode() const { return rangeMode_; }
  int startMark() const;
  int endMark() const;
  bool markLinesActive() const;
  bool computed() const { return computed_ != 0; }
  std::int32_t exposureCode() const { return exposureCode_; }
  const QString& templateName() const { return templateName_; }
  const QString& inspectionName() const { return inspectionName_; }

  QComboBox* cbChkExpTime = nullptr;
  QComboBox* cbwid = nullptr;
  QLineEdit* edtwave_start = nullptr;
  QLineEdit* edtwave_end = nullptr;
  QLineEdit* edtCenter = nullptr;
  QLineEdit* sMemoBin = nullptr;
  QLabel* transmit_value = nullptr;
  QRadioButton* srbStatic_range = nullptr;
  QRadioButton* srbDynamic_move = nullptr;
  SpectrumChartWidget* Chart_compare = nullptr;
  SpectrumChartWidget* Chart_area = nullptr;
  QTableWidget* StringGrid1 = nullptr;

 private:
  void Build();
  void Init();
  void FillExposureList();
  void FillWidthList();
  void SetAutoMode(bool on);
  std::int32_t GetExposureCode() const;
  void Capture(QString& name, TColor colour, TransmitSide side);
  bool StoreEntry(const TSPTankQItem& entry, TransmitSide side);
  void RedrawRange();
  void DrawMarkLine(int wavelength, SptmMark& mark);
  void DrawBand(int centre, int halfWidth);
  void SetMarkLinesActive(bool active);
  void SetRangeMode();
  void RemoveEntry(const QString& name);
  QString GetMsg(const char* key) const;
  // Whole numbers only: a text that is none gets "M_VIEW_INPUT_POSITIVE_INTEGER".
  std::optional<int> WholeNumberOrSay(const QString& text);

  std::unique_ptr<PageDialogs> ownDialogs_;
  PageDialogs& dialogs_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  HandedMeter meter_;
  TSPTankQMgr queue_;
  TransmitTable table_;
  std::vector<TransmitPoint> area_;
  std::unique_ptr<TSpExpSptm> comparePainter_;
  std::unique_ptr<TSpExpSptm> areaPainter_;
  ChartSeries* areaSeries_ = nullptr;
  std::unique_ptr<TSpExpSptmArea> band_;
  SptmMark* startMark_ = nullptr;
  SptmMark* endMark_ = nullptr;
  QString templateName_;
  QString inspectionName_;
  int halfWidth_ = 1;
  int rangeMode_ = 0;
  int deviceStart_ = 360;
  int deviceEnd_ = 0;
  int displayedStart_ = 360;
  int displayedEnd_ = 760;
  std::uint8_t automatic_ = 1;
  std::int32_t exposureCode_ = 0;
  std::uint8_t computed_ = 0;

  QToolButton* tbtnTranAuto_ = nullptr;
  QToolButton* tbtnTranManual_ = nullptr;
  QToolButton* tbtnRangeSure_ = nullptr;
  QToolButton* tbtnCenterSure_ = nullptr;
  QLabel* slCenter_ = nullptr;
};

}  // namespace orva
