#include "reports/tm30/tm30_report_sheet.h"

#include <QDir>
#include <QFile>
#include <tuple>
#include <utility>

#include "app/language/language_files.h"
#include "data/files/wait_for_file.h"
#include "data/items/number_format.h"
#include "data/queues/sp_tank_q_item.h"
#include "platform/qt/app_data_folder.h"
#include "reports/page/jpeg_encoder.h"
#include "reports/page/report_pictures.h"
#include "reports/pdf/jpeg_to_pdf.h"
#include "reports/report_info.h"

namespace orva {
namespace {

constexpr QPoint kHeader(38, 38);
constexpr QPoint kDetailBand(38, 188);

QRect header(int x, int y, int width, int height) { return {kHeader.x() + x, kHeader.y() + y, width, height}; }

QString fixed1(float value) { return QString::fromStdString(FormatFixed1(value, NumberSeparators{})); }

}  // namespace

Tm30ReportSheet::Tm30ReportSheet(int pageNumber, const QString& programFolder)
    : programFolder_(programFolder), page_(QSize(kPageWidth, kPageHeight)) {
  build(pageNumber);
}

QRect Tm30ReportSheet::Detail(int x, int y, int width, int height) {
  return {kDetailBand.x() + x, kDetailBand.y() + y, width, height};
}

QString Tm30ReportSheet::PagePath(const QString& fileName, int pageNumber) {
  const QString path = fileName + QStringLiteral("_p%1").arg(pageNumber);
  return path.contains(QStringLiteral(".pdf")) ? path : path + QStringLiteral(".pdf");
}

void Tm30ReportSheet::AddSectionTitle(const char* mark, const char* name, int x, int y, const char* caption) {
  page_.AddPicture(QLatin1String(mark), Detail(x - 40, y + 6, 30, 30),
                   ReportPicture(programFolder_, kSquarePicture, {30, 30}));
  page_.AddLabel(QLatin1String(name), Detail(x, y), QLatin1String(caption), 37);
}

void Tm30ReportSheet::build(int pageNumber) {
  const bool first = pageNumber == 1;
  page_.AddLabel(QStringLiteral("QRLTM30Tit"), header(2, 31, 1511, 80), QStringLiteral("TM30 TEST REPORT"), 64,
                 Qt::AlignCenter);
  page_.AddPicture(QStringLiteral("QRImage5"), header(first ? 1291 : 1285, 31, 220, 70),
                   ReportPicture(programFolder_, kMakerLogoPicture, {220, 70}));
  AddSectionTitle("QRImage4", "QRLInf", 95, 32, "Information");
  page_.AddPicture(QStringLiteral("imgInfo"), Detail(50, 100, 970, 255),
                   ReportPicture(programFolder_, kInformationBoxPicture, {970, 255}));
  const int left = first ? 68 : 63;
  const int right = first ? 580 : 575;
  page_.AddLabel(QStringLiteral("QRLUser"), Detail(left, 106), QStringLiteral("User :"), 29);
  page_.AddLabel(QStringLiteral("QRLMdl"), Detail(left, 157), QStringLiteral("Model NO. :"), 29);
  page_.AddLabel(QStringLiteral("QRLMemo"), Detail(left, 208), QStringLiteral("Memo :"), 29);
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  memo.rect = Detail(left, 255, 930, 79);
  memo.fontPixels = 24;
  page_.Add(std::move(memo));
  page_.AddLabel(QStringLiteral("QRLLit"), Detail(right, 157), QStringLiteral("Light Source :"), 29);
  page_.AddLabel(QStringLiteral("QRLTime"), Detail(right, 106), QStringLiteral("Measure Time :"), 29);

  for (const auto& [box, value, caption, y, text] :
       {std::tuple{"QRShape3", "QRlbrf", first ? "QRLabel5" : "QRLabel1", 100, "Fidelity index Rf"},
        std::tuple{"QRShape4", "QRlbrg", "QRLabel7", 235, "Gamut index Rg"}}) {
    page_.AddBox(QLatin1String(box), Detail(1098, y, 359, 120), QColor(), Qt::black).penWidth = 2;
    ReportItem& index = page_.AddLabel(QLatin1String(value), Detail(1098, y + 12, 359, 60), QString(), 37,
                                       Qt::AlignCenter);
    index.bold = true;
    page_.AddLabel(QLatin1String(caption), Detail(1098, y + 76, 359, 32), QLatin1String(text), 21, Qt::AlignCenter);
  }

  page_.AddBox(QStringLiteral("QRShape1"), Detail(first ? 2 : 0, 1700, 1509, 1), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLCompany"), Detail(40, 1730), QStringLiteral("Company"), 21);
  page_.AddLabel(QStringLiteral("QRLAdr"), Detail(40, 1795), QStringLiteral("Address"), 21);
  page_.AddLabel(QStringLiteral("QRLPost"), Detail(40, 1860), QStringLiteral("Postcode/town"), 21);
  page_.AddLabel(QStringLiteral("QRLTestLoc"), Detail(40, 1925), QStringLiteral("test location"), 21);
  page_.AddLabel(QStringLiteral("QRLDate"), Detail(428, 1925), QStringLiteral("Date"), 21);
  page_.AddLabel(QStringLiteral("labPhoneNumber"), Detail(1209, 1865), QString(), 24);
  page_.AddBox(QStringLiteral("QRShape2"), Detail(1169, first ? 1913 : 1915, 340, 1), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLPhoneNumber"), Detail(1209, 1925), QStringLiteral("phone number"), 21);
  page_.AddPicture(first ? QStringLiteral("QRImage2") : QStringLiteral("QRImage1"), Detail(1289, 1755, 220, 70),
                   QImage());
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("Logo.jpg"));
  if (QFile::exists(logoPath))
    page_.At(first ? QStringLiteral("QRImage2") : QStringLiteral("QRImage1")).picture = QImage(logoPath);
}

void Tm30ReportSheet::KeepCaptions() {
  for (const ReportItem& item : page_.items())
    if (item.kind == ReportItem::Kind::Label) captions_.insert(item.name, item.text);
}

void Tm30ReportSheet::ApplyLanguage(const IniFile* captionFile, const QString& code) {
  for (const ReportItem& item : page_.items()) {
    if (item.kind != ReportItem::Kind::Label || !item.name.startsWith(QStringLiteral("QRL")) ||
        item.name.startsWith(QStringLiteral("QRLa")))
      continue;
    const QString builtIn = captions_.value(item.name);
    page_.At(item.name).text =
        captionFile ? languageText(*captionFile, code, item.name + QStringLiteral(".Caption"), builtIn) : builtIn;
  }
}

void Tm30ReportSheet::FillHeader(const TSPTankQItem& entry, const TQRItemInfo& info) {
  ReportItem& memo = page_.At(QStringLiteral("QRMemo1"));
  memo.lines.clear();
  for (const auto& [name, text] : {std::pair{"QRLCompany", &info.Company}, std::pair{"QRLAdr", &info.Address},
                                   std::pair{"QRLPost", &info.Postcode}, std::pair{"QRLTestLoc", &info.Location}})
    page_.At(QLatin1String(name)).text += QStringLiteral(":  ") + *text;
  page_.At(QStringLiteral("labPhoneNumber")).text = info.PhoneNumber;
  page_.At(QStringLiteral("QRLUser")).text += QStringLiteral("  ") + info.User;
  page_.At(QStringLiteral("QRLLit")).text += info.LightSource;
  memo.lines = info.Memo.split(QLatin1Char('\n'));
  page_.At(QStringLiteral("QRLMdl")).text += QStringLiteral("  ") + entry.model;
  page_.At(QStringLiteral("QRLTime")).text += entry.timeText.text().mid(11, 8);
  page_.At(QStringLiteral("QRLDate")).text += entry.timeText.text().left(10);
}

void Tm30ReportSheet::ShowIndices(const TSPTankQItem& entry) {
  page_.At(QStringLiteral("QRlbrf")).text = QStringLiteral("Rf ") + fixed1(entry.result->tm30.rf);
  page_.At(QStringLiteral("QRlbrg")).text = QStringLiteral("Rg ") + fixed1(entry.result->tm30.rg);
}

bool Tm30ReportSheet::SavePdf(const QString& path) const {
  const QString jpegPath = QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"));
  const bool written = SaveJpeg(page_.Render(), jpegPath, kJpegQuality);
  bool converted = false;
  if (written && WaitForFile(jpegPath, 3000))
    converted = ConvertJpegToPdf(jpegPath.toStdString(), path.toStdString()) == 0;
  if (QFile::exists(jpegPath)) QFile::remove(jpegPath);
  return written && converted && QFile::exists(path);
}

}  // namespace orva
