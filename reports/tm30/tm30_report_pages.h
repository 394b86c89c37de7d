#pragma once
// The TM-30 page's reports: both report pages and the report-information dialog, kept for the
// page's life; each run has its own header record.
#include <memory>

#include "view/tm30/tm30_reports.h"

namespace orva {

class TfmReportInfomation;
class TfmReportTM30;
class TfmReportTM30_2;

class Tm30ReportPages final : public Tm30Reports {
 public:
  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit Tm30ReportPages(const QString& programFolder = QString());
  ~Tm30ReportPages() override;

  std::unique_ptr<Tm30ReportRun> StartRun(const QString& fileName, const QString& languageCode,
                                          const IniFile* captionFile) override;

  TfmReportTM30& firstPage() { return *first_; }
  TfmReportTM30_2& secondPage() { return *second_; }

 private:
  std::unique_ptr<TfmReportTM30> first_;
  std::unique_ptr<TfmReportTM30_2> second_;
  std::unique_ptr<TfmReportInfomation> dialog_;
};

}  // namespace orva
