#pragma once
// The second page of the two-page spectrum test report: information and BASIC boxes, the CRI
// polar plot, the CRI, CQS, TM-30 and TLCI bar charts and rows of their sample values; written
// as its own PDF document "<file name>_p2". Never shown.
#include <QImage>
#include <QPoint>
#include <memory>

#include "reports/report_form.h"
#include "reports/spectrum_test/spectrum_test_sheet.h"

#include "view/shared/painted_text.h"

namespace orva {

class Tm30Chart;
struct TQRItemInfo;
struct TSPTankQItem;

class TfmTQRA2View2 final : public ReportForm {
  Q_OBJECT

 public:
  enum class Bars { Cri, Tm30, Cqs, Tlci };

  explicit TfmTQRA2View2(QWidget* owner = nullptr, QString programFolder = QString());
  ~TfmTQRA2View2() override;

  // Fills the page from the entry and the run's header and writes it; true only when the
  // document was written.
  bool MakeReport(const TSPTankQItem& entry, const TQRItemInfo& info);

  // The wheel with the polygon of R1 ... R15 and Ra; the bare wheel without an entry.
  void DrawCriPolar(const TSPTankQItem* entry);
  void DrawBars(const TSPTankQItem& entry, Bars kind);
  void FillSampleRows(const TSPTankQItem& entry);

  // Point i (0 ... 15) of the polar plot for an index value on a plot of side w.
  static QPoint CriPolarPoint(int i, float value, int w);
  // The wheel the polar plot is drawn on; its captions go into `texts` when given.
  static QImage CriWheel(QSize size, PaintedTexts* texts = nullptr);

  const ReportPage& page() const { return sheet_.page(); }
  QImage RenderPage() const { return sheet_.page().Render(); }
  // The chart that drew the last bar picture.
  const Tm30Chart& chart() const { return *chart_; }

 private:
  void build();
  void addSampleRow(const char* caption, const char* name, const char* prefix, const char* valuePrefix,
                    int count, QRect grid);

  SpectrumTestSheet sheet_;
  std::unique_ptr<Tm30Chart> chart_;
  // Before the wheel, which the constructor draws into them.
  PaintedTexts wheelTexts_;
  QImage wheel_;
};

}  // namespace orva
