/*
 * Adds a five-row box of chosen quantities to the shared report sheet. The constructor creates a
 * name, a colon and a value label per row, and FillBasic later finds the name and value labels
 * through the same numbered item names.
 */
#include "reports/spectrum_test/spectrum_test_sheet.h"

#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/page/report_pictures.h"
#include "reports/report_info.h"

namespace orva {
namespace {

// Row tops, 46 pixels apart. The last label ends at 296 + 40 = 336, inside the box, which reaches
// to 355.
constexpr int kBasicRows[5] = {112, 158, 204, 250, 296};

// Only the customer logo's item name depends on the page number: 1 gives "QRImage1", any other
// number "QRImage2".
SheetFrame spectrumTestFrame(int pageNumber) {
  return {.titleName = "QRLTit",
          .title = "SPECTRUM TEST REPORT",
          .titleX = 0,
          .makerLogoX = 1289,
          .informationMark = "QRImage3",
          .informationBoxX = 40,
          .leftColumn = 56,
          .rightColumn = 568,
          .memo = {937, 87},
          .footerCaptions = {"Company : ", "Address :", "Postcode/town :", "test location :", "Date :"},
          .footerFont = 24,
          .footerRule = {0, 1700, 1511, 2},
          .phoneRule = {1169, 1915, 336, 1},
          .customerLogo = pageNumber == 1 ? "QRImage1" : "QRImage2",
          .missingCaption = "TQRLabel"};
}

}  // namespace

SpectrumTestSheet::SpectrumTestSheet(int pageNumber, const QString& programFolder)
    : ReportSheet(spectrumTestFrame(pageNumber), programFolder) {
  AddSectionTitle("QRImage4", "QRLbic", 1078, 32, "BASIC ", 420);
  page().AddPicture(QStringLiteral("imgBasic"), Detail(1033, 100, 469, 255),
                    ReportPicture(programFolder, kBasicBoxPicture, {469, 255}));
  for (int row = 0; row < 5; ++row) {
    const int top = kBasicRows[row];
    page().AddLabel(QStringLiteral("labBN%1").arg(row + 1), Detail(1033, top, 146, 40), QString(), 32,
                    Qt::AlignHCenter | Qt::AlignTop)
        .elide = true;
    page().AddLabel(QStringLiteral("labBC%1").arg(row + 1), Detail(1181, top, 16, 40), QStringLiteral(":"), 32);
    page().AddLabel(QStringLiteral("labBV%1").arg(row + 1), Detail(1199, top, 302, 40), QString(), 32);
  }
}

// Needs five entries in info.Names. Both texts of a row are replaced, so the sheet can be filled
// again for another entry.
void SpectrumTestSheet::FillBasic(const TSPTankQItem& entry, const TQRItemInfo& info) {
  for (int row = 0; row < 5; ++row) {
    const QString& name = info.Names[static_cast<std::size_t>(row)];
    page().At(QStringLiteral("labBN%1").arg(row + 1)).text = name;
    const std::string value = ItemShownText(name, &entry, NumberSeparators{});
    // The unit depends on the model flag as well as the name, and is left off when the value is
    // not applicable.
    page().At(QStringLiteral("labBV%1").arg(row + 1)).text =
        QString::fromStdString(value) +
        (value == kNotApplicableText ? QString() : QString::fromLatin1(ItemUnitSuffix(name, entry.extendedModel)));
  }
}

}  // namespace orva
