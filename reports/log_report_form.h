#pragma once
// The log report: one A2 page (1587 x 2245 pixels) titled "LOG REPORT" of a log of the logging
// page: the header the user types into the report-information dialog, the meter model and the
// date and time of the first entry, five trend charts of logged quantities with their value
// ranges, and the spectrum of the first entry. Made by the main window, handed to the logging
// page, never shown.
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/page_frame.h"
#include "reports/page/report_page.h"

namespace orva {

struct ChartSeries;
class SpectrumChartModel;
class TLogTankQMgr;
class TfmReportInfomation;
struct TLogTankQItem;
struct TQRItemInfo;

// One plotted quantity: its name, its unit as written after a value (may be empty) and one value
// per log entry.
struct LogReportSeries {
  QString name;
  QString unit;
  std::vector<float> values;
};

class TlogReportForm : public PageFrame {
  Q_OBJECT

 public:
  static constexpr int kPageWidth = 1587;
  static constexpr int kPageHeight = 2245;
  static constexpr int kJpegQuality = 90;
  static constexpr int kCharts = 5;

  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile,
                 QString programFolder = QString());
  ~TlogReportForm() override;

  // Keeps the code and re-captions the page's "Langlab" labels from the form's language file.
  void ApplyLanguage(const QString& code);
  // The header captions ("QRL..." but not "QRLa...") afresh from the file, so that the texts
  // appended at every report never accumulate.
  void ApplyInfoCaptions(const QString& code, const IniFile* captionFile);

  // How the user fills the run's header: the program's one report-information dialog, shown
  // modally (none: the header stays empty), unless replaced by a step (tests answer it
  // themselves). The dialog outlives the form's use of it.
  void SetInformationDialog(TfmReportInfomation* dialog) { dialog_ = dialog; }
  void SetInformationStep(std::function<void(TQRItemInfo&)> step);

  // Writes the report of the log as a PDF under fileName (used as given). The log must not be
  // empty. True only when the document was written.
  bool PrintLog(const std::array<LogReportSeries, kCharts>& series, const TLogTankQMgr& log,
                const QString& fileName, const QString& code, const IniFile* captionFile);

  void FillHeader(const TLogTankQItem& first, const TQRItemInfo& info);
  void DrawSpectrum(const TLogTankQItem& first);
  // Chart k (1 ... 5) and its range label from one series.
  void DrawTrend(int k, const LogReportSeries& series);

  const ReportPage& page() const { return page_; }
  QImage RenderPage() const { return page_.Render(); }
  const SpectrumChartModel& chart() const { return *chart_; }
  const ChartSeries& logSeries() const { return *log_; }
  const ChartSeries& spectrumSeries() const { return *spectrum_; }

 private:
  void buildPage();
  void ClearSeries();

  QString programFolder_;
  ReportPage page_;
  std::unique_ptr<SpectrumChartModel> chart_;
  ChartSeries* log_ = nullptr;
  ChartSeries* spectrum_ = nullptr;
  std::function<void(TQRItemInfo&)> informationStep_;
  TfmReportInfomation* dialog_ = nullptr;
};

}  // namespace orva
