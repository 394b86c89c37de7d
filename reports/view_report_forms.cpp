#include "reports/view_report_forms.h"

#include "reports/orvae_report.h"
#include "reports/report_info.h"
#include "reports/sp_qr_item.h"

namespace orva {
namespace {

TQRItemInfo headerRecord(const MultiReportHeader& header) {
  TQRItemInfo info;
  info.Names = header.names;
  info.User = header.user;
  info.Memo = header.memo;
  info.FileName = header.fileName;
  info.LangCode = header.languageCode;
  info.CaptionFile = header.captionFile;
  info.UseReportPdfFilter = 0;
  info.IsLiveResult = header.isLiveResult;
  return info;
}

}  // namespace

ViewReportForms::ViewReportForms(const QString& programFolder)
    : single_(std::make_unique<TspQRItem>(nullptr, programFolder)),
      multi_(std::make_unique<TfmOrvaeReport1>(nullptr, programFolder)) {}

ViewReportForms::~ViewReportForms() = default;

void ViewReportForms::SetLanguage(const IniFile* captionFile, const QString& code) {
  single_->SetLanguage(captionFile, code);
}

bool ViewReportForms::SaveSingle(const TSPTankQItem& entry, const ViewReportRow& row, const QString& fileName,
                                 const ReportItemNames& names, const QString& user, const QString& lightSource,
                                 bool pdf) {
  return single_->Save(entry, ReportRowCells{row.memo, row.lambdaP, row.lambdaPV}, fileName, names, user,
                       lightSource, pdf ? 1 : 0);
}

QString ViewReportForms::MultiFileName(const QString& chosen) const { return TfmOrvaeReport1::ExportFileName(chosen); }

void ViewReportForms::SetMultiItem(const TSPTankQItem& entry, const MultiReportHeader& header, int slot) {
  multi_->SetItem(entry, headerRecord(header), slot);
}

bool ViewReportForms::ExportMulti(const MultiReportHeader& header) { return multi_->Export(headerRecord(header)); }

}  // namespace orva
