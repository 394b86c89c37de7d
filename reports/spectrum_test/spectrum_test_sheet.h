#pragma once
// The sheet of the two spectrum test report pages: the shared A2 page with the BASIC box
// beside the information box, and its fill.
#include <QString>

#include "reports/page/report_sheet.h"

namespace orva {

struct TQRItemInfo;
struct TSPTankQItem;

class SpectrumTestSheet : public ReportSheet {
 public:
  // pageNumber 1 or 2 names the customer logo; pictures and "Logo.jpg" are looked for in
  // programFolder. A caption the caption file lacks reads "TQRLabel".
  SpectrumTestSheet(int pageNumber, const QString& programFolder);

  void FillBasic(const TSPTankQItem& entry, const TQRItemInfo& info);
};

}  // namespace orva
