#include "reports/spectrum_test/spectrum_test_sheet.h"

#include <QDir>
#include <QFile>
#include <utility>

#include "app/language/language_files.h"
#include "data/items/item_dictionary.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/page/page_pdf.h"
#include "reports/page/report_pictures.h"
#include "reports/report_info.h"

namespace orva {
namespace {

constexpr QPoint kTitleBand(38, 38);
constexpr QPoint kDetailBand(38, 188);
constexpr int kBasicRows[5] = {112, 158, 204, 250, 296};

}  // namespace

SpectrumTestSheet::SpectrumTestSheet(int pageNumber, const QString& programFolder)
    : programFolder_(programFolder), page_(QSize(kPageWidth, kPageHeight)) {
  build(pageNumber);
}

QRect SpectrumTestSheet::Detail(int x, int y, int width, int height) {
  return {kDetailBand.x() + x, kDetailBand.y() + y, width, height};
}

QString SpectrumTestSheet::PagePath(const QString& fileName, int pageNumber) {
  return WithPdfExtension(fileName + QStringLiteral("_p%1").arg(pageNumber));
}

void SpectrumTestSheet::AddSectionTitle(const char* bullet, const char* name, int x, int y,
                                        const char* caption) {
  page_.AddPicture(QLatin1String(bullet), Detail(x - 40, y + 6, 30, 30),
                   ReportPicture(programFolder_, kSquarePicture, {30, 30}));
  page_.AddLabel(QLatin1String(name), Detail(x, y), QLatin1String(caption), 37);
}

void SpectrumTestSheet::build(int pageNumber) {
  page_.AddLabel(QStringLiteral("QRLTit"), QRect(kTitleBand.x(), kTitleBand.y() + 31, 1511, 80),
                 QStringLiteral("SPECTRUM TEST REPORT"), 64, Qt::AlignCenter);
  page_.AddPicture(QStringLiteral("QRImage5"), QRect(kTitleBand.x() + 1289, kTitleBand.y() + 31, 220, 70),
                   ReportPicture(programFolder_, kMakerLogoPicture, {220, 70}));

  AddSectionTitle("QRImage3", "QRLInf", 95, 32, "Information");
  page_.AddPicture(QStringLiteral("imgInfo"), Detail(40, 100, 970, 255),
                   ReportPicture(programFolder_, kInformationBoxPicture, {970, 255}));
  page_.AddLabel(QStringLiteral("QRLUser"), Detail(56, 106), QStringLiteral("User :"), 29);
  page_.AddLabel(QStringLiteral("QRLMdl"), Detail(56, 157), QStringLiteral("Model NO. :"), 29);
  page_.AddLabel(QStringLiteral("QRLTime"), Detail(568, 106), QStringLiteral("Measure Time :"), 29);
  page_.AddLabel(QStringLiteral("QRLLit"), Detail(568, 157), QStringLiteral("Light Source :"), 29);
  page_.AddLabel(QStringLiteral("QRLMemo"), Detail(56, 208), QStringLiteral("Memo :"), 29);
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  memo.rect = Detail(56, 255, 937, 87);
  memo.fontPixels = 24;
  page_.Add(std::move(memo));

  AddSectionTitle("QRImage4", "QRLbic", 1078, 32, "BASIC ");
  page_.AddPicture(QStringLiteral("imgBasic"), Detail(1033, 100, 469, 255),
                   ReportPicture(programFolder_, kBasicBoxPicture, {469, 255}));
  for (int row = 0; row < 5; ++row) {
    const int top = kBasicRows[row];
    page_.AddLabel(QStringLiteral("labBN%1").arg(row + 1), Detail(1033, top, 146, 40), QString(), 32,
                   Qt::AlignHCenter | Qt::AlignTop);
    page_.AddLabel(QStringLiteral("labBC%1").arg(row + 1), Detail(1181, top), QStringLiteral(":"), 32);
    page_.AddLabel(QStringLiteral("labBV%1").arg(row + 1), Detail(1199, top, 302, 40), QString(), 32);
  }

  page_.AddBox(QStringLiteral("QRShape1"), Detail(0, 1700, 1511, 2), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLCompany"), Detail(40, 1730), QStringLiteral("Company : "), 24);
  page_.AddLabel(QStringLiteral("QRLAdr"), Detail(40, 1795), QStringLiteral("Address :"), 24);
  page_.AddLabel(QStringLiteral("QRLPost"), Detail(40, 1860), QStringLiteral("Postcode/town :"), 24);
  page_.AddLabel(QStringLiteral("QRLTestLoc"), Detail(40, 1925), QStringLiteral("test loaction :"), 24);
  page_.AddLabel(QStringLiteral("QRLDate"), Detail(428, 1925), QStringLiteral("Date :"), 24);
  page_.AddLabel(QStringLiteral("labPhoneNumber"), Detail(1209, 1865), QString(), 24);
  page_.AddBox(QStringLiteral("QRShape2"), Detail(1169, 1915, 336, 1), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLPhoneNumber"), Detail(1209, 1925), QStringLiteral("phone number"), 24);
  const QString logo = pageNumber == 1 ? QStringLiteral("QRImage1") : QStringLiteral("QRImage2");
  page_.AddPicture(logo, Detail(1289, 1755, 220, 70), QImage());
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("Logo.jpg"));
  if (QFile::exists(logoPath)) page_.At(logo).picture = QImage(logoPath);
}

void SpectrumTestSheet::KeepCaptions() {
  for (const ReportItem& item : page_.items())
    if (item.kind == ReportItem::Kind::Label) captions_.insert(item.name, item.text);
}

void SpectrumTestSheet::ApplyCaptions(const IniFile* captionFile, const QString& code) {
  for (const ReportItem& item : page_.items()) {
    if (item.kind != ReportItem::Kind::Label || !item.name.startsWith(QStringLiteral("QRL")) ||
        item.name.startsWith(QStringLiteral("QRLa")))
      continue;
    page_.At(item.name).text = captionFile
                                   ? languageText(*captionFile, code, item.name + QStringLiteral(".Caption"),
                                                  QStringLiteral("TQRLabel"))
                                   : captions_.value(item.name);
  }
}

void SpectrumTestSheet::FillBasic(const TSPTankQItem& entry, const TQRItemInfo& info) {
  for (int row = 0; row < 5; ++row) {
    const QString& name = info.Names[static_cast<std::size_t>(row)];
    page_.At(QStringLiteral("labBN%1").arg(row + 1)).text = name;
    page_.At(QStringLiteral("labBV%1").arg(row + 1)).text =
        QString::fromStdString(ItemValueText(name, &entry, NumberSeparators{})) +
        QString::fromLatin1(ItemUnitSuffix(name, entry.extendedModel));
  }
}

void SpectrumTestSheet::FillInfo(const TSPTankQItem& entry, const TQRItemInfo& info) {
  ReportItem& memo = page_.At(QStringLiteral("QRMemo1"));
  memo.lines.clear();
  for (const auto& [name, text] :
       {std::pair{"QRLCompany", &info.Company}, std::pair{"QRLAdr", &info.Address},
        std::pair{"QRLPost", &info.Postcode}, std::pair{"QRLTestLoc", &info.Location}})
    page_.At(QLatin1String(name)).text += QStringLiteral(":  ") + *text;
  page_.At(QStringLiteral("labPhoneNumber")).text = info.PhoneNumber;
  page_.At(QStringLiteral("QRLUser")).text += QStringLiteral("  ") + info.User;
  page_.At(QStringLiteral("QRLLit")).text += info.LightSource;
  memo.lines = info.Memo.split(QLatin1Char('\n'));
  page_.At(QStringLiteral("QRLMdl")).text += QStringLiteral("  ") + entry.model;
  const QString time = entry.timeText;
  page_.At(QStringLiteral("QRLTime")).text += time.mid(11, 8);
  page_.At(QStringLiteral("QRLDate")).text += time.left(10);
}

bool SpectrumTestSheet::SavePdf(const QString& path) const {
  return WritePagePdf(page_.Render(), QStringLiteral("logReport.jpg"), path, kJpegQuality);
}

}  // namespace orva
