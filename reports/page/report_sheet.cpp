/*
 * Builds the parts common to the report pages when a sheet is constructed, then refreshes their
 * texts for each report. KeepCaptions belongs after the last label is added and before the first
 * header fill, since it stores whatever the labels read at that moment. For each report
 * ApplyCaptions comes first, because it overwrites the label texts, then FillHeader, then SavePdf.
 * The items live in page_, and captions_ links the captions to them by item name.
 */
#include "reports/page/report_sheet.h"

#include <QDir>
#include <QFile>

#include "app/language/language_files.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/page/page_pdf.h"
#include "reports/page/report_header.h"
#include "reports/page/report_pictures.h"

namespace orva {
namespace {

constexpr QPoint kTitleBand(38, 38);
constexpr QPoint kSheetDetailBand(38, 188);

}  // namespace

// Only the pointer of missingCaption is kept, so its characters must outlive the sheet; the rest
// of the frame is read during construction. The build steps use programFolder_ and page_, which
// are initialised before them.
ReportSheet::ReportSheet(const SheetFrame& frame, const QString& programFolder)
    : programFolder_(programFolder),
      page_(QSize(kPageWidth, kPageHeight)),
      missingCaption_(frame.missingCaption) {
  buildTitleAndInformation(frame);
  buildFooter(frame);
}

// Detail(95, 32) is page pixel (133, 220); the size is passed on unchanged.
QRect ReportSheet::Detail(int x, int y, int width, int height) {
  return {kSheetDetailBand.x() + x, kSheetDetailBand.y() + y, width, height};
}

QRect ReportSheet::Detail(const QRect& rect) { return rect.translated(kSheetDetailBand); }

QString ReportSheet::PagePath(const QString& fileName, int pageNumber) {
  // The number is put into the suffix before the file name is joined to it, so a percent sign in
  // the name is left alone: "lamp" and 2 give "lamp_p2" before the extension step.
  return WithPdfExtension(fileName + QStringLiteral("_p%1").arg(pageNumber));
}

void ReportSheet::AddSectionTitle(const char* mark, const char* name, int x, int y, const char* caption,
                                  int width) {
  // The 30-pixel mark starts 40 pixels left of the title, which leaves a gap of 10.
  page_.AddPicture(QLatin1String(mark), Detail(x - 40, y + 6, 30, 30),
                   ReportPicture(programFolder_, kSquarePicture, {30, 30}));
  page_.AddLabel(QLatin1String(name), Detail(x, y, width, 46), QLatin1String(caption), 37).elide = true;
}

void ReportSheet::buildTitleAndInformation(const SheetFrame& frame) {
  page_.AddLabel(QLatin1String(frame.titleName),
                 QRect(kTitleBand.x() + frame.titleX, kTitleBand.y() + 31, 1511, 80),
                 QLatin1String(frame.title), 64, Qt::AlignCenter);
  page_.AddPicture(QStringLiteral("QRImage5"),
                   QRect(kTitleBand.x() + frame.makerLogoX, kTitleBand.y() + 31, 220, 70),
                   ReportPicture(programFolder_, kMakerLogoPicture, {220, 70}));

  AddSectionTitle(frame.informationMark, "QRLInf", 95, 32, "Information", 880);
  page_.AddPicture(QStringLiteral("imgInfo"), Detail(frame.informationBoxX, 100, 970, 255),
                   ReportPicture(programFolder_, kInformationBoxPicture, {970, 255}));
  const int left = frame.leftColumn;
  const int right = frame.rightColumn;
  // The right-hand fields stop 8 pixels inside the information box, as the left-hand ones stop 8
  // short of the right column. With columns at 100 and 600, a left field is 492 wide.
  const int end = frame.informationBoxX + 970 - 8;
  // A caption with what is appended to it may take its column and the row's height.
  const struct {
    const char* name;
    int x, y, width;
    const char* caption;
  } fields[] = {{"QRLUser", left, 106, right - 8 - left, "User :"},
                {"QRLMdl", left, 157, right - 8 - left, "Model NO. :"},
                {"QRLTime", right, 106, end - right, "Measure Time :"},
                {"QRLLit", right, 157, end - right, "Light Source :"},
                {"QRLMemo", left, 208, end - left, "Memo :"}};
  for (const auto& field : fields) {
    ReportItem& label = page_.AddLabel(QLatin1String(field.name), Detail(field.x, field.y, field.width, 47),
                                       QLatin1String(field.caption), 29);
    label.wrap = true;
    label.elide = true;
  }
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  // The memo begins where the row of its caption ends, 208 + 47 = 255. It starts without lines,
  // and needs no wrap or elide flag because memos do both anyway.
  memo.rect = Detail(left, 255, frame.memo.width(), frame.memo.height());
  memo.fontPixels = 24;
  page_.Add(std::move(memo));
}

void ReportSheet::buildFooter(const SheetFrame& frame) {
  page_.AddBox(QStringLiteral("QRShape1"), frame.footerRule.translated(kSheetDetailBand), Qt::black, QColor());
  // The address lines reach to the signature rule, the test location to the date.
  const struct {
    const char* name;
    int x, y, width;
  } fields[] = {{"QRLCompany", 40, 1730, 1120},
                {"QRLAdr", 40, 1795, 1120},
                {"QRLPost", 40, 1860, 1120},
                {"QRLTestLoc", 40, 1925, 428 - 40 - 10},
                {"QRLDate", 428, 1925, 1160 - 428}};
  // Captions and places are paired by index, so fields needs an entry for each footer caption, in
  // the order SheetFrame gives them; a longer caption array would read past its end.
  for (std::size_t i = 0; i < frame.footerCaptions.size(); ++i) {
    ReportItem& label = page_.AddLabel(QLatin1String(fields[i].name),
                                       Detail(fields[i].x, fields[i].y, fields[i].width, 60),
                                       QLatin1String(frame.footerCaptions[i]), frame.footerFont);
    label.wrap = true;
    label.elide = true;
  }
  page_.AddLabel(QStringLiteral("labPhoneNumber"), Detail(1209, 1865, 300, 44), QString(), 24).elide = true;
  page_.AddBox(QStringLiteral("QRShape2"), frame.phoneRule.translated(kSheetDetailBand), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLPhoneNumber"), Detail(1209, 1925, 300, 30), QStringLiteral("phone number"),
                 frame.footerFont)
      .elide = true;
  // The logo item is added even without a file, so it can be found by name either way; its picture
  // then stays null, with no drawing in its place.
  ReportItem& logo =
      page_.AddPicture(QLatin1String(frame.customerLogo), Detail(1289, 1755, 220, 70), QImage());
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("Logo.jpg"));
  if (QFile::exists(logoPath)) logo.picture = QImage(logoPath);
}

// A second call replaces the stored captions, so calling it after a header fill would keep the
// filled texts as captions.
void ReportSheet::KeepCaptions() {
  for (const ReportItem& item : page_.items())
    if (item.kind == ReportItem::Kind::Label) captions_.insert(item.name, item.text);
}

void ReportSheet::ApplyCaptions(const IniFile* captionFile, const QString& code) {
  for (const ReportItem& item : page_.items()) {
    if (!IsHeaderCaption(item)) continue;
    const QString builtIn = captions_.value(item.name);
    // The key for "QRLUser" is "QRLUser.Caption". Without a caption file missingCaption_ plays no
    // part, and a label added after KeepCaptions has no stored caption and becomes empty. Only the
    // text of an existing item changes, so the loop over the items stays valid.
    page_.At(item.name).text =
        captionFile ? languageText(*captionFile, code, item.name + QStringLiteral(".Caption"),
                                   missingCaption_ ? QString::fromLatin1(missingCaption_) : builtIn)
                    : builtIn;
  }
}

void ReportSheet::FillHeader(const TSPTankQItem& entry, const TQRItemInfo& info) {
  FillReportHeader(page_, info, entry.model, entry.timeText);
}

bool ReportSheet::SavePdf(const QString& path) const {
  // Every sheet goes through the same intermediate picture name, so pages must be saved one after
  // another.
  return WritePagePdf(page_.Render(), QStringLiteral("logReport.jpg"), path, kJpegQuality);
}

}  // namespace orva
