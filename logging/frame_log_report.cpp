// The logging page's report command: the shown panel's five quantities of every log entry,
// written by the log report form as a PDF.
#include <QFile>
#include <array>
#include <cmath>

#include "app/ui/slider_switch.h"
#include "data/items/column_name.h"
#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "instrument/colour/spectrum_record.h"
#include "instrument/text/text_routines.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"

namespace orva {
namespace {

const QString kPdfFilter = QStringLiteral("PDF files (*.pdf;)|*.pdf;");

}  // namespace

// Gives one number for an entry and a quantity name. Names with "nm" are read from the spectrum,
// others from the item values. An entry without a result gives 0, so it still takes its place in
// the series.
float TframeLog::ReportValue(const TLogTankQItem& entry, const QString& name) {
  if (!entry.result) return 0.0f;
  const std::string key = NormalizeColumnName(name.toStdString());
  if (key.find("nm") == std::string::npos) {
    // A quantity the evaluation left undefined for the light counts as not measured.
    if (!IsItemShown(QString::fromStdString(key), *entry.result)) return NotMeasured;
    return LogItemValue(key, entry);
  }
  // Drops the two letters of the unit: "550nm" leaves "550", which is read as 550.
  const std::u16string digits = QString::fromStdString(key.substr(0, key.size() - 2)).toStdU16String();
  const int w = WStrToRoundedInt(digits.c_str());
  const SpectrumRecord& spectrum = *entry.result->mainSpectrum;
  // This test also keeps the index below from becoming negative.
  if (static_cast<float>(w) < spectrum.start) return 0.0f;
  // Above the spectrum's end there is nothing to read.
  const double index = std::trunc(static_cast<double>(w) - spectrum.start);
  if (static_cast<float>(w) > spectrum.end || index >= SpectrumPointCount(spectrum)) return 0.0f;
  // The stored points are scaled by the peak value to give the reported one.
  return spectrum.values[static_cast<int>(index)] * entry.result->peakValue;
}

void TframeLog::miLogSaveReportClick() {
  if (!ReadyToSave()) return;
  QString fileName = prompts_->saveFileName(kPdfFilter);
  if (fileName.isEmpty()) return;
  // Done before the existence check, so that the question names the file that will be written.
  if (!fileName.contains(QStringLiteral(".pdf"))) fileName += QStringLiteral(".pdf");
  if (QFile::exists(fileName) && !prompts_->confirm(Msg("M_WARNING"), Msg("M_BIN_SAVE_OVERWRITE") + fileName)) return;

  // ReadyToSave has refused an empty queue, so there is a front entry.
  const TLogTankQItem& first = *queue_.Entries().front();
  // The same half that ApplySeriesVisibility leaves on the chart. With ten labels and a start of
  // 5, kCharts may be at most 5.
  const int from = sModeSwitch->isChecked() ? 0 : 5;
  std::array<LogReportSeries, TlogReportForm::kCharts> series;
  for (std::size_t k = 0; k < series.size(); ++k) {
    LogReportSeries& one = series[k];
    one.name = lLogV[static_cast<std::size_t>(from) + k]->text();
    // The first entry's extendedModel decides the unit for the whole series.
    one.unit = QString::fromLatin1(ItemUnitSuffix(one.name, first.extendedModel));
    one.values.reserve(queue_.Entries().size());
    for (const auto& entry : queue_.Entries()) one.values.push_back(ReportValue(*entry, one.name));
  }
  // Without a form the report counts as failed, and the null pointer is not followed.
  const bool written = reportForm_ != nullptr &&
                       reportForm_->PrintLog(series, queue_, fileName, languageCode_, &languageFile_);
  prompts_->message(Msg(written ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

}  // namespace orva
