#pragma once
// The measurement view's reports: the single-measurement and the multi-spectrum report forms,
// kept for the view's life.
#include <QString>
#include <memory>

#include "view/page/view_reports.h"

namespace orva {

class TfmOrvaeReport1;
class TspQRItem;

class ViewReportForms final : public ViewReportWriters {
 public:
  // Pictures and "Logo.jpg" are looked for in programFolder (the executable's folder when empty).
  explicit ViewReportForms(const QString& programFolder = QString());
  ~ViewReportForms() override;

  void SetLanguage(const IniFile* captionFile, const QString& code) override;
  bool SaveSingle(const TSPTankQItem& entry, const ViewReportRow& row, const QString& fileName,
                  const ReportItemNames& names, const QString& user, const QString& lightSource, bool pdf) override;
  QString MultiFileName(const QString& chosen) const override;
  void SetMultiItem(const TSPTankQItem& entry, const MultiReportHeader& header, int slot) override;
  bool ExportMulti(const MultiReportHeader& header) override;

 private:
  std::unique_ptr<TspQRItem> single_;
  std::unique_ptr<TfmOrvaeReport1> multi_;
};

}  // namespace orva
