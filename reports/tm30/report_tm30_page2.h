#pragma once
// The second TM-30 report page: header, Rf and Rg, the Rf,hj and chroma-shift bars of the 16 hue
// bins, their table and the bars of the 99 colour evaluation samples, written as its own PDF
// document. Never shown.
#include <QImage>
#include <array>

#include "instrument/colour/tm30_block.h"
#include "reports/report_form.h"
#include "reports/tm30/tm30_report_sheet.h"

namespace orva {

class Tm30Chart;
struct TQRItemInfo;
struct TSPTankQItem;

class TfmReportTM30_2 final : public ReportForm {
  Q_OBJECT

 public:
  explicit TfmReportTM30_2(QWidget* owner = nullptr, QString programFolder = QString());
  ~TfmReportTM30_2() override;

  // Fills the page from the entry and the run's header and writes "<FileName>_p2"; true only when
  // the document was written.
  bool Print(const TSPTankQItem& entry, const TQRItemInfo& info);

  void DrawSampleChart(const TSPTankQItem& entry);
  void DrawChromaChart(const TSPTankQItem& entry);
  void DrawRfhjChart(const TSPTankQItem& entry);
  void FillBinTable(const TSPTankQItem& entry);

  // The table's labels of bin j (1 ... 16): "QRlbbin", "QRlbr", "QRlbchr" and "QRlbhue" + j.
  const ReportItem& BinLabel(int column, int bin) const;
  // The chart that drew the last bar picture, as it was.
  const Tm30Chart& chart() const { return *chart_; }
  const ReportPage& page() const { return sheet_.page(); }
  QImage RenderPage() const { return sheet_.page().Render(); }

 private:
  void build();
  void FindBinLabels();
  void drawInto(const char* picture);

  Tm30ReportSheet sheet_;
  std::unique_ptr<Tm30Chart> chart_;
  std::array<std::array<ReportItem*, kTm30HueBins>, 4> binLabels_{};
};

}  // namespace orva
