#pragma once
// The report-information dialog: the user types the header of a report (user, light source,
// company, address, postcode and town, test location, phone number, memo) into the run's
// record before the report is written.
#include <QDialog>

#include "app/ui/component_list.h"
#include "reports/report_info.h"

class QLineEdit;
class QTextEdit;

namespace orva {

class TfmReportInfomation final : public QDialog {
  Q_OBJECT

 public:
  explicit TfmReportInfomation(QWidget* owner = nullptr);

  // Binds the dialog to the record (which outlives the binding), shows the record's memo and
  // takes its file name as the dialog's caption, then re-captions the labels. The seven edits
  // keep what was typed last time.
  void SetInfo(TQRItemInfo& record);
  // The labels whose names begin with "QRL" from the record's caption file, section LangCode,
  // key name + ".Caption", default "TsLabel". Nothing changes without a bound record or file.
  void ApplyLanguage();
  // The edits and the memo into the bound record; a memo left empty for an entry loaded from a
  // file becomes the file part of the record's file name.
  void StoreInfo();
  // OK: stores and closes.
  void sButton1Click();

  const ComponentList& components() const { return components_; }

 private:
  void build();

  ComponentList components_;
  TQRItemInfo* record_ = nullptr;
  QLineEdit* edtName_ = nullptr;
  QLineEdit* edtLS_ = nullptr;
  QLineEdit* edtCompany_ = nullptr;
  QLineEdit* edtAdr_ = nullptr;
  QLineEdit* edtPostcode_ = nullptr;
  QLineEdit* edtLocation_ = nullptr;
  QLineEdit* edtPhoneNumber_ = nullptr;
  QTextEdit* sRichEdit1_ = nullptr;
};

}  // namespace orva
