#pragma once
// The TM-30 page: the colour rendition of one spectrum, measured with the first connected meter
// or loaded from a data file. The colour vector graphic (reference and test polygons of the 16
// hue bins with arrows between them over a background picture), Rf against Rg, the fidelity and
// chroma shift of the hue bins and the fidelity of the 99 samples. The main window keeps it
// without a parent, so it is never shown; its operations work when called.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"
#include "data/queues/sp_tank_q.h"
#include "view/tm30/tm30_vector_view.h"

class QComboBox;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace orva {

class DisplayImage;
class PageDialogs;
class Tm30Chart;
class Tm30Reports;

class TfrmTM30 : public PageFrame {
  Q_OBJECT

 public:
  // Without dialogs the page answers with Qt boxes of its own.
  TfrmTM30(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
           std::int32_t* averagingCount, PageDialogs* dialogs = nullptr);
  ~TfrmTM30() override;

  // Keeps the meter (none when null) and its flag and fills the exposure box for it.
  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  // SetDevice with no meter and the illuminance flag the page has.
  void ClearDevice();
  void LoadLanguage(const QString& code);
  // The report pages the report command prints through (not owned); none: reports fail.
  void SetReports(Tm30Reports* reports) { reports_ = reports; }
  // The background picture of the vector graphic; a missing or unreadable file gives a plain
  // white one.
  void LoadBackground(const QString& path);

  // Where the picture goes in a panel of w x h: the largest even square 19 pixels smaller than
  // the panel's shorter side, centred.
  static QRect FittedImageRect(int w, int h);
  void FitImage(int w, int h, DisplayImage& image);

  void Capture();
  void ShowEntry(const TSPTankQItem& entry);
  void Redraw();
  void Pan(int dx, int dy);

  void sbtnCaptureClick() { Capture(); }
  void sbtnLoadDataClick();
  void sbtnAutoClick() { SetAutoMode(true); }
  void sbtnManualClick() { SetAutoMode(false); }
  void tbtnTranSaveClick();
  void miLogSaveReportClick();
  void rbRfRgPlotClick();
  void rbRfhjClick();
  void rbCSClick();
  void sButton1Click();
  void ImgTM30MouseDown(QPoint at);
  void ImgTM30MouseMove(QPoint at);
  void ImgTM30MouseUp();
  void sPanel2CanResize();

  const HandedMeter& meter() const { return meter_; }
  const TSPTankQMgr& queue() const { return queue_; }
  const TSPTankQItem* currentEntry() const { return current_; }
  bool automaticExposure() const { return automatic_ != 0; }
  // Whether the vector graphic draws the entry's vectors (a light without rendering figures has none).
  bool vectorsShown() const { return !noVectors_; }
  std::int32_t GetExposureCode() const;
  const Tm30VectorView& vectorView() const { return view_; }
  DisplayImage* ImgTM30 = nullptr;
  QWidget* sPanel2 = nullptr;
  QComboBox* cbExpTime = nullptr;
  Tm30Chart* chartRfRg = nullptr;
  Tm30Chart* chartRfhj = nullptr;
  Tm30Chart* chartCS = nullptr;
  Tm30Chart* Chart1 = nullptr;
  QStackedWidget* charts = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void FillExposureList();
  void SetAutoMode(bool on);
  void DropCurrentEntry();
  QString GetMsg(const char* key) const;
  void DrawBackground();
  void DrawVectors();
  void SetVectorPoints(const TSPTankQItem& entry);
  void ShowRfRg(const TSPTankQItem& entry);
  void ShowSamples(const TSPTankQItem& entry);
  void ShowRfhj(const TSPTankQItem& entry);
  void ShowChromaShift(const TSPTankQItem& entry);

  std::unique_ptr<PageDialogs> ownDialogs_;
  PageDialogs& dialogs_;
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  HandedMeter meter_;
  Tm30Reports* reports_ = nullptr;
  TSPTankQMgr queue_;
  TSPTankQItem* current_ = nullptr;
  std::uint8_t automatic_ = 1;
  QString saveFilter_;

  QImage background_;
  QImage scaledBackground_;
  Tm30VectorView view_;
  bool dragging_ = false;
  QPoint lastMouse_;
  bool noVectors_ = true;
  std::array<std::array<float, 2>, 16> referencePoints_{};
  std::array<std::array<float, 2>, 16> testPoints_{};

  QToolButton* sbtnAuto_ = nullptr;
  QToolButton* sbtnManual_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;
};

}  // namespace orva
