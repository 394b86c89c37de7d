#pragma once
// The A2 page both two-page reports draw on: the title band with the maker's logo, the
// information box, the footer with the customer's address and logo, the captions step, the
// header fill and the writing of a page as a PDF document. Each page places these parts through
// its own SheetFrame and adds what it shows between them.
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

#include "reports/page/report_page.h"

namespace orva {

class IniFile;
struct TQRItemInfo;
struct TSPTankQItem;

// Where one page puts the parts every sheet shows, in detail-band pixels unless said otherwise.
struct SheetFrame {
  const char* titleName;
  const char* title;
  int titleX;      // from the title band's left
  int makerLogoX;  // from the title band's left
  const char* informationMark;
  int informationBoxX;
  int leftColumn;   // User, Model NO. and Memo
  int rightColumn;  // Measure Time and Light Source
  QSize memo;
  std::array<const char*, 5> footerCaptions;  // Company, Address, Postcode/town, test location, Date
  int footerFont;                             // also the phone-number caption's
  QRect footerRule;
  QRect phoneRule;
  const char* customerLogo;
  // What a caption the caption file lacks reads; nullptr: the caption the page was built with.
  const char* missingCaption;
};

class ReportSheet {
 public:
  static constexpr int kPageWidth = 1587;
  static constexpr int kPageHeight = 2245;
  static constexpr int kJpegQuality = 90;

  // Pictures and "Logo.jpg" are looked for in programFolder.
  ReportSheet(const SheetFrame& frame, const QString& programFolder);

  // A detail-band position as page pixels.
  static QRect Detail(int x, int y, int width = 0, int height = 0);
  static QRect Detail(const QRect& rect);
  // The document a page writes: the file name with "_p1" or "_p2", and ".pdf" unless the result
  // holds ".pdf" anywhere (case-sensitive).
  static QString PagePath(const QString& fileName, int pageNumber);

  // A section title at a detail position, `width` pixels wide, with its square mark in front.
  void AddSectionTitle(const char* mark, const char* name, int x, int y, const char* caption, int width = 880);
  // Remembers the captions the page was built with, the fallback of the captions step.
  void KeepCaptions();
  // Every label named "QRL..." but not "QRLa..." gets its caption again from the caption file,
  // or the built-in one without a file, so that the header step can append to it once more.
  void ApplyCaptions(const IniFile* captionFile, const QString& code);
  void FillHeader(const TSPTankQItem& entry, const TQRItemInfo& info);
  // Renders the page to "logReport.jpg" in the application-data folder, converts it to the
  // document and deletes the picture; true only when the document was written.
  bool SavePdf(const QString& path) const;

  ReportPage& page() { return page_; }
  const ReportPage& page() const { return page_; }
  const QString& programFolder() const { return programFolder_; }

 private:
  void buildTitleAndInformation(const SheetFrame& frame);
  void buildFooter(const SheetFrame& frame);

  QString programFolder_;
  ReportPage page_;
  QHash<QString, QString> captions_;
  const char* missingCaption_;
};

}  // namespace orva
