/*
 * Puts a header record and an entry's model, date and time into page labels found by name. Most
 * texts are appended to the caption already there, so the captions must be set afresh before each
 * FillReportHeader; IsHeaderCaption tells which labels that concerns. The memo and the phone
 * number are replaced instead.
 */
#include "reports/page/report_header.h"

#include <utility>

#include "reports/page/report_page.h"
#include "reports/report_info.h"

namespace orva {

// The comparison is case-sensitive: "QRLAdr" counts as a caption, "QRLabel21" does not.
bool IsHeaderCaption(const ReportItem& item) {
  return item.kind == ReportItem::Kind::Label && item.name.startsWith(QStringLiteral("QRL")) &&
         !item.name.startsWith(QStringLiteral("QRLa"));
}

namespace {

// The literal text "null" marks an entry without a time.
bool hasTime(const QString& timeText) { return timeText != QStringLiteral("null"); }

}  // namespace

// The date is the first ten characters of the text.
QString EntryDate(const QString& timeText) { return hasTime(timeText) ? timeText.left(10) : QString(); }

// Character 10 separates date and time; the eight from 11 on are the time. A shorter text gives a
// shorter or empty result.
QString EntryTime(const QString& timeText) { return hasTime(timeText) ? timeText.mid(11, 8) : QString(); }

void FillReportHeader(ReportPage& page, const TQRItemInfo& info, const QString& model,
                      const QString& timeText) {
  page.At(QStringLiteral("QRMemo1")).lines = info.Memo.split(QLatin1Char('\n'));
  for (const auto& [name, text] :
       {std::pair{"QRLCompany", &info.Company}, std::pair{"QRLAdr", &info.Address},
        std::pair{"QRLPost", &info.Postcode}, std::pair{"QRLTestLoc", &info.Location}})
    page.At(QLatin1String(name)).text += QStringLiteral(":  ") + *text;
  page.At(QStringLiteral("labPhoneNumber")).text = info.PhoneNumber;
  page.At(QStringLiteral("QRLUser")).text += QStringLiteral("  ") + info.User;
  page.At(QStringLiteral("QRLLit")).text += info.LightSource;
  page.At(QStringLiteral("QRLMdl")).text += QStringLiteral("  ") + model;
  page.At(QStringLiteral("QRLTime")).text += EntryTime(timeText);
  page.At(QStringLiteral("QRLDate")).text += EntryDate(timeText);
}

}  // namespace orva
