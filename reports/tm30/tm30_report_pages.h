#pragma once
// The TM-30 page's reports: both report pages, kept for the page's life, and the program's one
// report-information dialog; each run has its own header record.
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

  // The dialog each run asks the header with (none: the header stays empty); it outlives the
  // runs.
  void SetInformationDialog(TfmReportInfomation* dialog) { dialog_ = dialog; }

  TfmReportTM30& firstPage() { return *first_; }
  TfmReportTM30_2& secondPage() { return *second_; }

 private:
  std::unique_ptr<TfmReportTM30> first_;
  std::unique_ptr<TfmReportTM30_2> second_;
  TfmReportInfomation* dialog_ = nullptr;
};

}  // namespace orva
