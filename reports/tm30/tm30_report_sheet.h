#pragma once
// What the two TM-30 report pages share: the A2 page with its header, information and footer
// items, the captions step, the header and index fill, the document name of each page and the
// writing of a page as a PDF document.
#include <QHash>
#include <QRect>
#include <QString>

#include "reports/page/report_page.h"

namespace orva {

class IniFile;
struct TQRItemInfo;
struct TSPTankQItem;

class Tm30ReportSheet {
 public:
  static constexpr int kPageWidth = 1587;
  static constexpr int kPageHeight = 2245;
  static constexpr int kJpegQuality = 90;

  // pageNumber 1 or 2 picks the few positions in which the pages differ; pictures and "Logo.jpg"
  // are looked for in programFolder.
  Tm30ReportSheet(int pageNumber, const QString& programFolder);

  // A detail-band position as page pixels.
  static QRect Detail(int x, int y, int width = 0, int height = 0);
  // The document a page writes: the file name with "_p1" or "_p2", and ".pdf" unless the result
  // holds ".pdf" anywhere (case-sensitive).
  static QString PagePath(const QString& fileName, int pageNumber);

  // A section title at a detail position with its square mark in front.
  void AddSectionTitle(const char* mark, const char* name, int x, int y, const char* caption);
  // Remembers the captions the page was built with, the fallback of the captions step.
  void KeepCaptions();
  // Every label named "QRL..." but not "QRLa..." gets its caption again from the caption file,
  // or the built-in one, so that the header step can append to it once more.
  void ApplyLanguage(const IniFile* captionFile, const QString& code);
  void FillHeader(const TSPTankQItem& entry, const TQRItemInfo& info);
  void ShowIndices(const TSPTankQItem& entry);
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
