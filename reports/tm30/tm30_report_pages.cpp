#include "reports/tm30/tm30_report_pages.h"

#include "reports/report_info.h"
#include "reports/report_information_dialog.h"
#include "reports/tm30/report_tm30.h"
#include "reports/tm30/report_tm30_page2.h"
#include "reports/tm30/tm30_report_sheet.h"

namespace orva {
namespace {

class Run final : public Tm30ReportRun {
 public:
  Run(TfmReportTM30& first, TfmReportTM30_2& second, TfmReportInfomation* dialog)
      : first_(first), second_(second), dialog_(dialog) {}

  TQRItemInfo info;

  void AskInformation() override {
    if (dialog_ == nullptr) return;
    dialog_->SetInfo(info);
    dialog_->exec();
  }
  QStringList Documents() const override {
    return {Tm30ReportSheet::PagePath(info.FileName, 1), Tm30ReportSheet::PagePath(info.FileName, 2)};
  }
  bool PrintFirstPage(const TSPTankQItem& entry) override { return first_.Print(entry, info); }
  bool PrintSecondPage(const TSPTankQItem& entry) override { return second_.Print(entry, info); }

 private:
  TfmReportTM30& first_;
  TfmReportTM30_2& second_;
  TfmReportInfomation* dialog_;
};

}  // namespace

Tm30ReportPages::Tm30ReportPages(const QString& programFolder)
    : first_(std::make_unique<TfmReportTM30>(nullptr, programFolder)),
      second_(std::make_unique<TfmReportTM30_2>(nullptr, programFolder)) {}

Tm30ReportPages::~Tm30ReportPages() = default;

std::unique_ptr<Tm30ReportRun> Tm30ReportPages::StartRun(const QString& fileName, const QString& languageCode,
                                                         const IniFile* captionFile) {
  auto run = std::make_unique<Run>(*first_, *second_, dialog_);
  run->info.FileName = fileName;
  run->info.LangCode = languageCode;
  run->info.CaptionFile = captionFile;
  // The page's report runs as one from a loaded file, through the report engine's own export.
  run->info.IsLiveResult = 0;
  run->info.UseReportPdfFilter = 1;
  return run;
}

}  // namespace orva
