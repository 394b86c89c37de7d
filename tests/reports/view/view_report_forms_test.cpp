// The measurement view's report commands through the real report forms: the documents they
// write are read back by qpdf.
#include <QFileInfo>

#include "reports/view_report_forms.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/view/page/files/view_files_fixture.h"
#include "view/shared/progress_window.h"
#include "view/page/view_reports.h"

namespace orva::testing {
namespace {

class ViewReportFormsTest : public ViewFilesFixture {
 protected:
  ViewReportFormsTest()
      : reports_(grid_, language_, prompts_, dialogs_, [] { return ReportItemNames{"CCT", "LUX", "x", "y", "CRI"}; }) {
    reports_.SetWriters(&forms_);
  }
  static void ExpectCheckedPdf(const QString& pdf) {
    SCOPED_TRACE(pdf.toStdString());
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QString output;
    EXPECT_EQ(RunReader(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, output), 0) << output.toStdString();
  }

  ViewReportForms forms_;
  ViewReports reports_;
};

TEST_F(ViewReportFormsTest, ThreeSingleReportsAndAMultiSpectrumReportAreSoundPdfDocuments) {
  measureRows(3);
  for (const char* name : {"0000", "0001", "0002"}) tick(QLatin1String(name));
  prompts_.answers = {QStringLiteral("Zoë"), QStringLiteral("LED ☀")};
  dialogs_.paths = {path(QStringLiteral("lamp"))};
  reports_.SaveReports(true, true, false);
  for (const char* name : {"lamp-001.pdf", "lamp-002.pdf", "lamp-003.pdf"}) ExpectCheckedPdf(path(QLatin1String(name)));
  EXPECT_EQ(reports_.progressWindow().progress(), 100);
  EXPECT_EQ(prompts_.messages, QStringList{message("M_BIN_SAVE_DONE")});

  prompts_.answers = {QStringLiteral("Zoë"), QStringLiteral("two lamps")};
  dialogs_.paths = {path(QStringLiteral("both.pdf"))};
  table().SetState(QStringLiteral("0001"), false);
  reports_.SaveReports(true, true, true);
  ExpectCheckedPdf(path(QStringLiteral("both.pdf")));
  EXPECT_EQ(prompts_.messages, QStringList(2, message("M_BIN_SAVE_DONE")));
}

}  // namespace
}  // namespace orva::testing
