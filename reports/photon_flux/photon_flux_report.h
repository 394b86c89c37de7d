#pragma once
// The photon-flux reports: one A3 page (1123 x 1587 pixels at 96 per inch) of one queue entry
// with its information, the six photon flux densities in the BASIC box, the chromaticity
// crosses, the CRI bars, the spectrum and a table of every quantity with unit captions. The
// two forms differ in where things stand, in their logos, model wording and in how they write.
// Save fills the page and writes it; the forms are never shown and keep the last report's
// contents in between.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "reports/page/entry_page_parts.h"
#include "reports/page/report_page.h"
#include "reports/report_form.h"
#include "reports/sp_qr_item.h"

namespace orva {

class IniFile;
struct ChartSeries;
class SpectrumChartModel;
struct TSPTankQItem;

// Where one form puts what both show, in detail-band pixels.
struct PhotonFluxLayout {
  std::array<QPoint, 5> infoFields;  // User, Measure Time, Model, Light Source, Memo captions
  QRect cie1931;
  QRect cie1976;
  QRect criBackground;
  QPoint firstBar;
  double barStep;
  QRect spectrum;
  bool label780;    // the last wavelength of the axis has its caption
  QRect makerLogo;  // page pixels
};

class PhotonFluxReport : public ReportForm {
  Q_OBJECT

 public:
  static constexpr int kPageWidth = 1123;
  static constexpr int kPageHeight = 1587;
  static constexpr int kJpegQuality = 90;
  static constexpr int kBars = kEntryPageCriBars;
  static constexpr int kMemoWidth = 623;

  ~PhotonFluxReport() override;

  // The main window's language file and code, from which every Save re-captions the page's
  // translatable labels. Without a file the labels keep their texts.
  void SetLanguage(const IniFile* languageFile, const QString& code);

  // Fills the page from the entry and writes it (see each form). The names are not used. True
  // only when the file was written; nothing is written, and false returned, for "guest_QR".
  bool Save(const TSPTankQItem& entry, const ReportRowCells& row, const QString& fileName,
            const std::array<QString, 5>& names, const QString& user, const QString& lightSource, int pdf);

  void FillValues(const TSPTankQItem& entry);
  void FillMemo(const QString& text);
  // True when the text holds a backslash directly followed by the letter n.
  static bool HasLineBreakMarks(const QString& text);
  // The memo's lines of a text with such marks: each mark ends a line; the rest after the last
  // mark is a line unless it is empty.
  static QStringList SplitAtLineBreakMarks(const QString& text);

  QImage RenderPage() const { return page_.Render(); }
  const ReportPage& page() const { return page_; }
  const SpectrumChartModel& chart() const { return *chart_; }
  const ChartSeries& spectrumSeries() const { return *area_; }

 protected:
  PhotonFluxReport(QWidget* owner, const char* name, const char* vclClass, QString programFolder,
                   const PhotonFluxLayout& layout);

  // What the forms do differently.
  virtual QString ModelText(const TSPTankQItem& entry) const = 0;
  virtual void ShowLogos() = 0;
  virtual bool Write(const QString& fileName, int pdf) const = 0;

  bool WritePdf(const QString& fileName) const;
  bool WriteJpeg(const QString& fileName) const;
  ReportPage& mutablePage() { return page_; }
  const QString& programFolder() const { return programFolder_; }

 private:
  void buildPage();
  void addSectionTitle(const char* square, const char* name, int x, int y, const char* text, int width);
  void translateLabels();
  void placeValueLabels();
  void drawSpectrum(const TSPTankQItem& entry, const ReportRowCells& row);

  QString programFolder_;
  PhotonFluxLayout layout_;
  const IniFile* languageFile_ = nullptr;
  QString languageCode_;
  ReportPage page_;
  std::unique_ptr<SpectrumChartModel> chart_;
  ChartSeries* area_ = nullptr;
  QImage cie1931_;
  QImage cie1976_;
};

// The photon-flux report: always a PDF, with the customer's "Logo.jpg" when there is one.
class TspQRItemPPF final : public PhotonFluxReport {
  Q_OBJECT

 public:
  explicit TspQRItemPPF(QWidget* owner = nullptr, QString programFolder = QString());

 protected:
  QString ModelText(const TSPTankQItem& entry) const override;
  void ShowLogos() override;
  bool Write(const QString& fileName, int pdf) const override;
};

// The variant made for a second firm: its logo, "Instrument :" for the model, and a PDF or a
// JPEG as asked.
class TspQRItemPPF_dravo final : public PhotonFluxReport {
  Q_OBJECT

 public:
  explicit TspQRItemPPF_dravo(QWidget* owner = nullptr, QString programFolder = QString());

 protected:
  QString ModelText(const TSPTankQItem& entry) const override;
  void ShowLogos() override;
  bool Write(const QString& fileName, int pdf) const override;
};

}  // namespace orva
