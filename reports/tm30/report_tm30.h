#pragma once
// The first TM-30 report page: header, Rf and Rg, the spectrum, the colour vector graphic, the
// colour distortion graphic and the Rf-Rg plot, written as its own PDF document. Never shown.
#include <QImage>
#include <QPointF>
#include <memory>

#include "reports/report_form.h"
#include "reports/tm30/tm30_report_sheet.h"

namespace orva {

class SpectrumChartModel;
struct ChartSeries;
struct TQRItemInfo;
struct TSPTankQItem;

// A normalised vector-graphic point (-1.5 ... 1.5 both ways, y upwards) on a picture of w by h.
QPointF Tm30PicturePoint(float x, float y, int w, int h);

class TfmReportTM30 final : public ReportForm {
  Q_OBJECT

 public:
  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit TfmReportTM30(QWidget* owner = nullptr, QString programFolder = QString());
  ~TfmReportTM30() override;

  // Fills the page from the entry and the run's header and writes "<FileName>_p1"; true only when
  // the document was written.
  bool Print(const TSPTankQItem& entry, const TQRItemInfo& info);

  void DrawRfRgPlot(const TSPTankQItem& entry);
  void DrawVectorGraphic(const TSPTankQItem& entry);
  void DrawDistortionGraphic(const TSPTankQItem& entry);
  void DrawSpectrum(const TSPTankQItem& entry);

  const ChartSeries& spectrumSeries() const;
  const ReportPage& page() const { return sheet_.page(); }
  QImage RenderPage() const { return sheet_.page().Render(); }

 private:
  void build();

  Tm30ReportSheet sheet_;
  std::unique_ptr<SpectrumChartModel> chart_;
  ChartSeries* spectrum_ = nullptr;
};

}  // namespace orva
