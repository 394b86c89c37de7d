#pragma once
// The header of a report run on a page: the header record's texts appended to the captions of
// the information and footer labels, the memo's lines, and the entry's model and time.
#include <QString>

namespace orva {

class ReportPage;
struct ReportItem;
struct TQRItemInfo;

// A caption the header step appends to, so that the captions step gives it afresh first: a label
// named "QRL..." but not "QRLa...".
bool IsHeaderCaption(const ReportItem& item);

// The date (year/month/day) and the time (hours:minutes:seconds) of an entry's time text; both
// empty for an entry loaded from a file, which has no time.
QString EntryDate(const QString& timeText);
QString EntryTime(const QString& timeText);

// Appends to "QRLCompany", "QRLAdr", "QRLPost", "QRLTestLoc", "QRLUser", "QRLLit", "QRLMdl",
// "QRLTime" and "QRLDate", sets "labPhoneNumber" and the lines of "QRMemo1". The captions must be
// fresh: every call appends again.
void FillReportHeader(ReportPage& page, const TQRItemInfo& info, const QString& model,
                      const QString& timeText);

}  // namespace orva
