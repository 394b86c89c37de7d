#include "reports/tm30/tm30_report_sheet.h"

#include <tuple>
#include <utility>

#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"

namespace orva {
namespace {

SheetFrame tm30Frame(int pageNumber) {
  const bool first = pageNumber == 1;
  return {.titleName = "QRLTM30Tit",
          .title = "TM30 TEST REPORT",
          .titleX = 2,
          .makerLogoX = first ? 1291 : 1285,
          .informationMark = "QRImage4",
          .informationBoxX = 50,
          .leftColumn = first ? 68 : 63,
          .rightColumn = first ? 580 : 575,
          .memo = {930, 79},
          .footerCaptions = {"Company", "Address", "Postcode/town", "test location", "Date"},
          .footerFont = 21,
          .footerRule = {first ? 2 : 0, 1700, 1509, 1},
          .phoneRule = {1169, first ? 1913 : 1915, 340, 1},
          .customerLogo = first ? "QRImage2" : "QRImage1",
          .missingCaption = nullptr};
}

}  // namespace

Tm30ReportSheet::Tm30ReportSheet(int pageNumber, const QString& programFolder)
    : ReportSheet(tm30Frame(pageNumber), programFolder) {
  for (const auto& [box, value, caption, y, text] :
       {std::tuple{"QRShape3", "QRlbrf", pageNumber == 1 ? "QRLabel5" : "QRLabel1", 100, "Fidelity index Rf"},
        std::tuple{"QRShape4", "QRlbrg", "QRLabel7", 235, "Gamut index Rg"}}) {
    page().AddBox(QLatin1String(box), Detail(1098, y, 359, 120), QColor(), Qt::black).penWidth = 2;
    ReportItem& index =
        page().AddLabel(QLatin1String(value), Detail(1098, y + 12, 359, 60), QString(), 37, Qt::AlignCenter);
    index.bold = true;
    page().AddLabel(QLatin1String(caption), Detail(1098, y + 76, 359, 32), QLatin1String(text), 21,
                    Qt::AlignCenter);
  }
}

void Tm30ReportSheet::ShowIndices(const TSPTankQItem& entry) {
  for (const auto& [label, item] : {std::pair{"QRlbrf", u"Rf"}, std::pair{"QRlbrg", u"Rg"}})
    page().At(QLatin1String(label)).text =
        QString::fromUtf16(item) + QLatin1Char(' ') +
        QString::fromStdString(ItemShownText(QStringView(item), &entry, NumberSeparators{}));
}

}  // namespace orva
