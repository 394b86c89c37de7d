#pragma once
// The multi-spectrum report: one A3 page that compares up to eight entries, with the user and
// meter model, their spectra as coloured lines in one chart, a table of eight rows (name, serial,
// time, five chosen quantities, memo) and the report memo. SetItem fills one slot per chosen row;
// Export writes the page as a PDF and empties the report for the next run. Never shown.
#include <QString>
#include <array>
#include <memory>

#include "reports/page/report_page.h"
#include "reports/report_form.h"
#include "reports/report_info.h"

namespace orva {

struct ChartSeries;
struct ColourResult;
class SpectrumChartModel;
struct TSPTankQItem;

// One slot of the report.
struct TQROrvaitem {
  QString name;
  QString serial;
  QString time;
  QString model;
  std::array<QString, 5> values;  // table columns 4 to 8
  QString memo;
  ChartSeries* series = nullptr;          // the slot's line on the chart, for the report's life
  const ColourResult* result = nullptr;   // borrowed from the entry
};

class TfmOrvaeReport1 final : public ReportForm {
  Q_OBJECT

 public:
  static constexpr int kSlots = 8;
  static constexpr int kColumns = 9;
  static constexpr int kPageWidth = 1123;
  static constexpr int kPageHeight = 1587;
  static constexpr int kJpegQuality = 90;

  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit TfmOrvaeReport1(QWidget* owner = nullptr, QString programFolder = QString());
  ~TfmOrvaeReport1() override;

  // The PDF file a run with this file name writes: ".pdf" appended unless the name holds it
  // (in that case, anywhere). The caller asks about overwriting this file, not the name given.
  static QString ExportFileName(const QString& fileName);

  void SetItem(const TSPTankQItem& entry, const TQRItemInfo& info, int slot);
  // Writes the page as a PDF and empties the report; true only when the PDF was written.
  bool Export(const TQRItemInfo& info);
  void Clear();
  // The text of one table cell; "0.00000" without an entry, empty for an unknown name.
  static QString FormatValue(const TSPTankQItem* entry, const QString& name);

  void ArrangeTable();
  void SetTitles(const TQRItemInfo& info);
  void SetCells(const TSPTankQItem& entry, int slot);
  void DrawSpectrum(int slot);
  void FillTable(const TQRItemInfo& info);
  bool SaveAsPdf(const QString& fileName);

  // The name as the table shows it, and the memo.
  static QString ShortName(const QString& name);
  static QString ShortMemo(const QString& memo);

  const ReportPage& page() const { return page_; }
  const std::array<TQROrvaitem, kSlots>& reportSlots() const { return slots_; }
  const SpectrumChartModel& chart() const { return *chart_; }
  QImage RenderPage() const { return page_.Render(); }

 private:
  void buildPage();
  static QString cellName(int row, int column);

  QString programFolder_;
  ReportPage page_;
  std::unique_ptr<SpectrumChartModel> chart_;
  std::array<TQROrvaitem, kSlots> slots_;
};

}  // namespace orva
