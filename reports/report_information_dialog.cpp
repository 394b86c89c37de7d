/*
 * Builds a fixed-size modal dialog of captioned edits from a table and copies what they hold into
 * a record bound by pointer. SetInfo has to come before the dialog is used, because ApplyLanguage
 * and StoreInfo do nothing while no record is bound. OK stores the texts and accepts; closing the
 * window by its title bar leaves the record unchanged.
 */
#include "reports/report_information_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/language/caption_rules.h"
#include "reports/page/entry_page_parts.h"

namespace orva {
namespace {

// The client area is three pixels wider than the form's 464 so that the edits' right edges
// (167 + 300) are not cut off.
constexpr int kClientWidth = 467;
constexpr int kClientHeight = 364;

// One row of the form: the component names and tops of a label and its edit. Left edges and sizes
// are common to all rows and are set in build.
struct LabelledEdit {
  const char* label;
  const char* caption;
  int labelTop;
  const char* edit;
  int editTop;
};

constexpr LabelledEdit kFields[] = {
    {"QRLUser", "User name", 2, "edtName", 0},
    {"QRLLit", "Light source", 32, "edtLS", 29},
    {"QRLCompany", "company", 62, "edtCompany", 59},
    {"QRLAdr", "address", 92, "edtAdr", 89},
    {"QRLPost", "Postcode/town", 122, "edtPostcode", 119},
    {"QRLTestLoc", "test location", 152, "edtLocation", 149},
    {"QRLPhoneNumber", "phone number", 182, "edtPhoneNumber", 179},
};

const CaptionRules& dialogCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsLabel"), {QStringLiteral("QRL")}, {}, false, {nameCaption("TsLabel")}},
  };
  return rules;
}

}  // namespace

TfmReportInfomation::TfmReportInfomation(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  nameComponent(this, QStringLiteral("fmReportInfomation"), "TfmReportInfomation");
  setModal(true);
  build();
}

void TfmReportInfomation::build() {
  setFixedSize(kClientWidth, kClientHeight);
  // In the same order as kFields: row 1 of the table, "edtLS", sets edtLS_ here. A field added to
  // one list needs its partner at the same position in the other.
  QLineEdit** edits[] = {&edtName_,     &edtLS_,       &edtCompany_,    &edtAdr_,
                         &edtPostcode_, &edtLocation_, &edtPhoneNumber_};
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const LabelledEdit& field = kFields[i];
    auto* label = components_.add(new QLabel(QString::fromLatin1(field.caption), this),
                                  QString::fromLatin1(field.label), "TsLabel");
    label->setGeometry(0, field.labelTop, 160, 20);
    auto* edit = components_.add(new QLineEdit(this), QString::fromLatin1(field.edit), "TsEdit");
    edit->setGeometry(167, field.editTop, 300, 25);
    *edits[i] = edit;
  }
  auto* memoLabel = components_.add(new QLabel(QStringLiteral("memo"), this), QStringLiteral("QRLMemo"), "TsLabel");
  memoLabel->move(0, 211);
  memoLabel->adjustSize();
  sRichEdit1_ = components_.add(new QTextEdit(this), QStringLiteral("sRichEdit1"), "TsRichEdit");
  // Pasted formatting is dropped, in keeping with the record, which holds the memo as plain text.
  sRichEdit1_->setAcceptRichText(false);
  sRichEdit1_->setGeometry(0, 244, 465, 89);
  auto* ok = components_.add(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("sButton1"), "TsButton");
  ok->setGeometry(199, 339, 75, 25);
  connect(ok, &QPushButton::clicked, this, &TfmReportInfomation::sButton1Click);
}

void TfmReportInfomation::SetInfo(TQRItemInfo& record) {
  record_ = &record;
  sRichEdit1_->setPlainText(record.Memo);
  setWindowTitle(record.FileName);
  // Comes after the binding, since the caption file and language code are read through the record.
  ApplyLanguage();
}

void TfmReportInfomation::ApplyLanguage() {
  if (record_ == nullptr || record_->CaptionFile == nullptr) return;
  applyCaptionRules(dialogCaptionRules(), components_, *record_->CaptionFile, record_->LangCode);
  // This label is sized to its text, unlike the others with their fixed width of 160, so a new
  // caption needs a new measurement.
  if (auto* memoLabel = components_.find<QLabel>(QStringLiteral("QRLMemo"))) memoLabel->adjustSize();
}

void TfmReportInfomation::StoreInfo() {
  if (record_ == nullptr) return;
  record_->User = edtName_->text();
  record_->LightSource = edtLS_->text();
  record_->Company = edtCompany_->text();
  record_->Address = edtAdr_->text();
  record_->Postcode = edtPostcode_->text();
  record_->Location = edtLocation_->text();
  record_->PhoneNumber = edtPhoneNumber_->text();
  record_->Memo = sRichEdit1_->toPlainText();
  // Both conditions must hold: a live entry keeps its empty memo, and a memo of blanks alone is
  // not empty and stays as typed.
  if (record_->Memo.isEmpty() && record_->IsLiveResult == 0) record_->Memo = FileNamePart(record_->FileName);
}

void TfmReportInfomation::sButton1Click() {
  // Stores before accepting, so the record is complete when the caller of the dialog goes on.
  StoreInfo();
  accept();
}

}  // namespace orva
