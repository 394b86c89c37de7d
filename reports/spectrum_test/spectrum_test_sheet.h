#pragma once
// What the two pages of the spectrum test report share: the A2 page with its title, information
// and BASIC boxes and footer, the captions step, the BASIC and header fill, the document name of
// each page and the writing of a page as a PDF document.
#include <QHash>
#include <QRect>
#include <QString>

#include "reports/page/report_page.h"

namespace orva {

class IniFile;
struct TQRItemInfo;
struct TSPTankQItem;

class SpectrumTestSheet {
 public:
  static constexpr int kPageWidth = 1587;
  static constexpr int kPageHeight = 2245;
  static constexpr int kJpegQuality = 90;

  // pageNumber 1 or 2 names the customer logo; pictures and "Logo.jpg" are looked for in
  // programFolder.
  SpectrumTestSheet(int pageNumber, const QString& programFolder);

  // A detail-band position as page pixels.
  static QRect Detail(int x, int y, int width = 0, int height = 0);
  // The file name with "_p1" or "_p2", and ".pdf" unless the result holds ".pdf" anywhere.
  static QString PagePath(const QString& fileName, int pageNumber);

  // A section title at a detail position with its bullet in front.
  void AddSectionTitle(const char* bullet, const char* name, int x, int y, const char* caption);
  // Remembers the captions the page was built with: what the captions step restores without a
  // caption file.
  void KeepCaptions();
  // Every label named "QRL..." but not "QRLa..." from the caption file (default "TQRLabel"), so
  // the information step appends to a fresh caption at every report.
  void ApplyCaptions(const IniFile* captionFile, const QString& code);
  void FillBasic(const TSPTankQItem& entry, const TQRItemInfo& info);
  void FillInfo(const TSPTankQItem& entry, const TQRItemInfo& info);
  // Renders the page to "logReport.jpg" in the application-data folder, converts it to the
  // document and deletes the picture; true only when the document was written.
  bool SavePdf(const QString& path) const;

  ReportPage& page() { return page_; }
  const ReportPage& page() const { return page_; }
  const QString& programFolder() const { return programFolder_; }

 private:
  void build(int pageNumber);

  QString programFolder_;
  ReportPage page_;
  QHash<QString, QString> captions_;
};

}  // namespace orva
