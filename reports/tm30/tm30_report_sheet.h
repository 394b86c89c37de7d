#pragma once
// The sheet of the two TM-30 report pages: the shared A2 page with the Rf and Rg boxes beside
// the information box, and their fill.
#include <QString>

#include "reports/page/report_sheet.h"

namespace orva {

struct TSPTankQItem;

class Tm30ReportSheet : public ReportSheet {
 public:
  // pageNumber 1 or 2 picks the few positions in which the pages differ; pictures and "Logo.jpg"
  // are looked for in programFolder. A caption the caption file lacks keeps the built-in one.
  Tm30ReportSheet(int pageNumber, const QString& programFolder);

  void ShowIndices(const TSPTankQItem& entry);
};

}  // namespace orva
