#pragma once
// The first page of the two-page spectrum test report: information and BASIC boxes, the
// coloured spectrum, the CIE 1931 and CIE 1976 diagrams each with a zoomed detail around the
// measured point, and the feature box of every quantity; written as its own PDF document
// "<file name>_p1". Never shown.
#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

#include "reports/report_form.h"
#include "reports/spectrum_test/spectrum_test_sheet.h"
#include "view/cie/cie_locus.h"

#include "view/shared/painted_text.h"

namespace orva {

struct ChartSeries;
class SpectrumChartModel;
struct TQRItemInfo;
struct TSPTankQItem;

class TfmTQRA2View final : public ReportForm {
  Q_OBJECT

 public:
  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit TfmTQRA2View(QWidget* owner = nullptr, QString programFolder = QString());
  ~TfmTQRA2View() override;

  // Fills the page from the entry and the run's header and writes it; true only when the
  // document was written.
  bool MakeReport(const TSPTankQItem& entry, const TQRItemInfo& info);

  void FillFeatures(const TSPTankQItem& entry);
  void DrawSpectrum(const TSPTankQItem& entry);
  void BuildLocus();
  // The diagram of the mode with the locus, the measured point's cross and the grid into the
  // main image, and the window around the point with the isotemperature lines into the zoom.
  void DrawDiagram(const TSPTankQItem& entry, CieMode mode);
  // A chromaticity's pixel on a diagram picture of w by h.
  static QPoint DiagramPixel(double a, double b, int w, int h);
  // Where an isotemperature line's label stands and how far it is turned (tenths of a degree),
  // for the line of row `line` (0 ... 11) on a diagram picture of w by h.
  struct IsoLabel {
    QPointF at;
    int tenths;
  };
  static IsoLabel IsoTemperatureLabel(int line, CieMode mode, int w, int h);
  // The grid with its captions, which go into `texts` when given.
  static void DrawDiagramGrid(QImage& picture, PaintedTexts* texts = nullptr);

  const ReportPage& page() const { return sheet_.page(); }
  QImage RenderPage() const { return sheet_.page().Render(); }
  const ChartSeries& spectrumSeries() const { return *series_; }
  const std::vector<LocusPoint>& locus(CieMode mode) const;

 private:
  void build();

  SpectrumTestSheet sheet_;
  std::unique_ptr<SpectrumChartModel> chart_;
  ChartSeries* series_ = nullptr;
  QImage cie1931_;
  QImage cie1976_;
  std::vector<LocusPoint> locus1931_;
  std::vector<LocusPoint> locus1976_;
};

}  // namespace orva
