/*
 * Drives the report information dialog without showing it: SetInfo binds a record and loads the
 * widgets, then sButton1Click writes them back into that same record. The tests reach the widgets
 * by component name and compare the record before and after. One dialog may serve several records
 * in turn, which is where the single-line edits and the memo behave differently. Captions come
 * from an ini file the record points to, by language code.
 */
#include "reports/report_information_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "app/ini/ini_file.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::ScratchDataHome;

const char* const kLabels[] = {"QRLUser",  "QRLLit",     "QRLCompany",     "QRLAdr",
                               "QRLPost",  "QRLTestLoc", "QRLPhoneNumber", "QRLMemo"};

// Ties a widget name to the record member it is stored in, so one loop can type every value and
// another can check it through the member pointer.
struct EditValue {
  const char* edit;
  QString TQRItemInfo::*field;
  const char* text;
};

const EditValue kEdits[] = {
    {"edtName", &TQRItemInfo::User, "Anna"},
    {"edtLS", &TQRItemInfo::LightSource, "LED panel"},
    {"edtCompany", &TQRItemInfo::Company, "Greenhouse Ltd"},
    {"edtAdr", &TQRItemInfo::Address, "1 Field Road"},
    {"edtPostcode", &TQRItemInfo::Postcode, "12345 Town"},
    {"edtLocation", &TQRItemInfo::Location, "Row 12"},
    {"edtPhoneNumber", &TQRItemInfo::PhoneNumber, "+49 30 1234"},
};

class ReportInformationDialog : public ::testing::Test {
 protected:
  QLineEdit* edit(const char* name) const { return dialog_.components().find<QLineEdit>(QLatin1String(name)); }
  QLabel* label(const char* name) const { return dialog_.components().find<QLabel>(QLatin1String(name)); }
  QTextEdit* memo() const { return dialog_.components().find<QTextEdit>(QStringLiteral("sRichEdit1")); }
  // Fills the single-line edits only; a test that needs a memo sets it itself.
  void typeAll() {
    for (const EditValue& value : kEdits) edit(value.edit)->setText(QString::fromUtf8(value.text));
  }

  TfmReportInfomation dialog_;
};

TEST_F(ReportInformationDialog, OkStoresEveryFieldIntoTheBoundRecord) {
  TQRItemInfo record;
  record.Memo = QStringLiteral("old memo");
  record.FileName = QStringLiteral("/home/anna/reports/lamp.pdf");
  // The dialog writes into this very object later, so the record has to stay alive until the OK
  // handler has run.
  dialog_.SetInfo(record);
  EXPECT_EQ(dialog_.windowTitle(), record.FileName);
  EXPECT_EQ(memo()->toPlainText(), QStringLiteral("old memo"));
  typeAll();
  memo()->setPlainText(QStringLiteral("two\nlines"));
  // The handler is called directly, so no event loop or visible window is needed.
  dialog_.sButton1Click();
  for (const EditValue& value : kEdits) EXPECT_EQ(record.*value.field, QString::fromUtf8(value.text)) << value.edit;
  EXPECT_EQ(record.Memo, QStringLiteral("two\nlines"));
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
}

TEST_F(ReportInformationDialog, EmptyMemoOfAFileEntryBecomesTheFilePart) {
  struct Case {
    const char* fileName;
    int live;
    const char* memo;
  };
  // Both separators are cut, whatever the platform: C:\rep\lamp.pdf and /home/anna/rep/lamp.pdf
  // each give lamp.pdf. The last case has the same name but is a live result, so its memo stays
  // empty.
  const Case cases[] = {{"C:\\rep\\lamp.pdf", 0, "lamp.pdf"},
                        {"/home/anna/rep/lamp.pdf", 0, "lamp.pdf"},
                        {"lamp.pdf", 0, "lamp.pdf"},
                        {"C:\\rep\\lamp.pdf", 1, ""}};
  for (const Case& c : cases) {
    TQRItemInfo record;
    record.FileName = QString::fromUtf8(c.fileName);
    record.IsLiveResult = c.live;
    dialog_.SetInfo(record);
    // The dialog is reused from case to case. SetInfo has just reloaded the empty memo, so the
    // file part stored by the case before does not leak into this one.
    dialog_.sButton1Click();
    EXPECT_EQ(record.Memo, QString::fromUtf8(c.memo)) << c.fileName << " live " << c.live;
  }
}

TEST_F(ReportInformationDialog, EditsCarryOverToTheNextReportButTheMemoIsReloaded) {
  TQRItemInfo first;
  dialog_.SetInfo(first);
  typeAll();
  memo()->setPlainText(QStringLiteral("first memo"));
  dialog_.sButton1Click();

  TQRItemInfo second;
  second.Memo = QStringLiteral("second memo");
  second.IsLiveResult = 1;
  dialog_.SetInfo(second);
  EXPECT_EQ(memo()->toPlainText(), QStringLiteral("second memo"));
  for (const EditValue& value : kEdits) EXPECT_EQ(edit(value.edit)->text(), QString::fromUtf8(value.text));
  // The second record gets the company typed for the first one, although nobody typed it again.
  dialog_.sButton1Click();
  EXPECT_EQ(second.Company, QStringLiteral("Greenhouse Ltd"));
}

TEST_F(ReportInformationDialog, ClosingWithoutOkStoresNothing) {
  TQRItemInfo record;
  record.User = QStringLiteral("kept");
  dialog_.SetInfo(record);
  typeAll();
  // The typed texts are still in the widgets here; only the OK handler carries them to the record.
  dialog_.reject();
  EXPECT_EQ(record.User, QStringLiteral("kept"));
  EXPECT_TRUE(record.Company.isEmpty());
}

TEST_F(ReportInformationDialog, LabelsTakeTheirCaptionsFromTheRecordsLanguage) {
  ScratchDataHome home;
  const QString path = home.filePath(QStringLiteral("lang.ini"));
  // The edtName key is there to show that a caption is applied to labels and does not end up as
  // the text of an edit.
  ASSERT_TRUE(testing::writeFile(path, "[DEU]\nQRLLit.Caption=Lichtquelle :\nQRLMemo.Caption=Notiz :\n"
                                       "edtName.Caption=not a label\n"));
  IniFile languageFile(path);
  TQRItemInfo record;
  record.LangCode = QStringLiteral("DEU");
  // The record holds only a pointer, so the ini file must live at least as long as it is used.
  record.CaptionFile = &languageFile;
  dialog_.SetInfo(record);
  EXPECT_EQ(label("QRLLit")->text(), QStringLiteral("Lichtquelle :"));
  EXPECT_EQ(label("QRLMemo")->text(), QStringLiteral("Notiz :"));
  EXPECT_EQ(label("QRLUser")->text(), QStringLiteral("TsLabel")) << "a missing key gives the class name";
  EXPECT_TRUE(edit("edtName")->text().isEmpty());
}

TEST_F(ReportInformationDialog, ShippedEnglishCaptionsEveryLabel) {
  IniFile languageFile(testing::shippedLanguageFile());
  TQRItemInfo record;
  record.LangCode = QStringLiteral("ENG");
  record.CaptionFile = &languageFile;
  dialog_.SetInfo(record);
  for (const char* name : kLabels) {
    const QString caption = label(name)->text();
    // TsLabel is what a label shows when its key is missing, so this finds a label the shipped
    // file forgot.
    EXPECT_FALSE(caption.isEmpty() || caption == QStringLiteral("TsLabel")) << name;
  }
  EXPECT_EQ(label("QRLCompany")->text(), QStringLiteral("Company"));
}

TEST_F(ReportInformationDialog, WithoutACaptionFileTheFormsCaptionsStay) {
  TQRItemInfo record;
  dialog_.SetInfo(record);
  EXPECT_EQ(label("QRLPost")->text(), QStringLiteral("Postcode/town"));
}

}  // namespace
}  // namespace orva
