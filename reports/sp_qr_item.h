#pragma once
// The single-measurement report: one A3 page (1123 x 1587 pixels at 96 per inch) of one queue
// entry with its information, five chosen quantities, the chromaticity crosses, the CRI bars,
// the spectrum, the TM-30 colour vector graphic and the table of every quantity. Save fills the
// page and writes it as a PDF (through the JPEG-to-PDF writer) or as a JPEG. The form is never
// shown; it is made once and reused, and keeps the last report's contents in between.
#include <QImage>
#include <QString>
#include <array>
#include <memory>

#include "reports/page/entry_page_parts.h"
#include "reports/page/report_page.h"
#include "reports/report_form.h"

namespace orva {

class IniFile;
struct ChartSeries;
class SpectrumChartModel;
struct TSPTankQItem;

// What the report reads of the record table's row of the entry.
struct ReportRowCells {
  QString memo;      // "Memo"
  QString lambdaP;   // "LambdaP", as the table shows it
  QString lambdaPV;  // "LambdaPV"
};

class TspQRItem final : public ReportForm {
  Q_OBJECT

 public:
  static constexpr int kPageWidth = 1123;
  static constexpr int kPageHeight = 1587;
  static constexpr int kJpegQuality = 90;
  static constexpr int kBars = kEntryPageCriBars;
  static constexpr int kMemoWidth = 623;
  static inline const QString kNoFileName = QStringLiteral("guest_QR");

  // Pictures and "logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit TspQRItem(QWidget* owner = nullptr, QString programFolder = QString());
  ~TspQRItem() override;

  // The main window's language file and code, from which every Save re-captions the page's
  // translatable labels. Without a file the labels keep their texts.
  void SetLanguage(const IniFile* languageFile, const QString& code);

  // Fills the page from the entry and writes fileName: a PDF when pdf is non-zero, else a JPEG
  // under that very name. True only when the file was written (and for a PDF, converted and
  // present); nothing is written, and false returned, for the name "guest_QR".
  bool Save(const TSPTankQItem& entry, const ReportRowCells& row, const QString& fileName,
            const std::array<QString, 5>& names, const QString& user, const QString& lightSource, int pdf);

  void FillValues(const TSPTankQItem& entry, const std::array<QString, 5>& names);
  void FillBasicItem(const QString& name, ReportItem& title, const TSPTankQItem& entry, ReportItem& value);
  void FillMemo(const QString& text);
  // The cross DrawChromaticityCross draws; diagram 0 is CIE 1931 (x, y), 1 CIE 1976 (u', v').
  static void DrawChromaticityMark(QImage& picture, int size, float first, float second, const QColor& colour,
                                   int diagram);
  void ClearSpectrumSeries();
  void AddSpectrumSeries(const TSPTankQItem& entry);
  void DrawColourVectorGraphic(const TSPTankQItem& entry);
  void HideBarsR1ToR8();
  void HideBarsR9ToR15();
  void ResetBarColours();

  // The page as it would be written.
  QImage RenderPage() const { return page_.Render(); }
  const ReportPage& page() const { return page_; }
  const SpectrumChartModel& chart() const { return *chart_; }

 private:
  void buildPage();
  void addSectionTitle(const char* square, const char* name, int x, int y, const char* text, int width);
  void translateLabels();
  void placeValueLabels();
  bool writeReport(const QString& fileName, int pdf) const;

  QString programFolder_;
  const IniFile* languageFile_ = nullptr;
  QString languageCode_;
  ReportPage page_;
  std::unique_ptr<SpectrumChartModel> chart_;
  ChartSeries* area_ = nullptr;
  QImage cie1931_;
  QImage cie1976_;
  QImage vectorBackground_;
};

}  // namespace orva
