#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "data/files/workbook_import.h"

namespace orva {
namespace {

QString Fixture(const char* name) { return QStringLiteral(ORVA_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(name); }

const std::string kMeasureText =
    "Model Name\tORVA ONE\r\n"
    "Serial Number\tAB12\r\n"
    "Time\t2024/01/02_10:11:12\r\n"
    "Memo\t\r\n"
    "Note\tCaf\xC3\xA9 \xC2\xB5s\r\n"
    "LambdaPValue(mW/m^2)\t250\r\n"
    "380nm(mW/m^2)\t0.5\r\n"
    "381nm(mW/m^2)\t1\r\n"
    "382nm(mW/m^2)\t0.25\r\n";

// The same sheet in every kind the readers take; measure_quoted_utf16.txt is a spreadsheet's
// Unicode text with every text cell quoted, as LibreOffice saves it.
class WorkbookFixture : public testing::TestWithParam<const char*> {};

TEST_P(WorkbookFixture, ReadsTheMeasurementSheetAsTabSeparatedUtf8) {
  const WorkbookText text = ReadExcelAsText(Fixture(GetParam()));
  EXPECT_TRUE(text.error.isEmpty()) << text.error.toStdString();
  EXPECT_TRUE(text.complete);
  EXPECT_EQ(text.code, 3);
  EXPECT_EQ(text.text, kMeasureText);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookFixture, testing::Values("measure.xls", "measure.xlsx", "measure_utf16.txt",
                                                                   "measure_quoted_utf16.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

class OffsetWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(OffsetWorkbook, ReadsFromA1ToTheLastUsedCell) {
  const WorkbookText text = ReadExcelAsText(Fixture(GetParam()));
  EXPECT_TRUE(text.error.isEmpty()) << text.error.toStdString();
  EXPECT_EQ(text.code, 1);
  EXPECT_EQ(text.text, "\r\nx\t1.5\t\r\ny\t2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OffsetWorkbook, testing::Values("offset.xls", "offset.xlsx"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(7);
                         });

class RefusedWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(RefusedWorkbook, GivesAnErrorAndNoText) {
  const auto begin = std::chrono::steady_clock::now();
  const WorkbookText text = ReadExcelAsText(Fixture(GetParam()));
  EXPECT_FALSE(text.error.isEmpty());
  EXPECT_EQ(text.code, 0);
  EXPECT_TRUE(text.text.empty());
  // Not a timing goal: a bomb that were inflated whole would take far longer than this.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedWorkbook,
                         testing::Values("password.xls", "damaged.xls", "damaged.xlsx", "bomb.xlsx", "missing.xls"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST(WorkbookImport, TextBeyondTheCapacityIsIncompleteAndRefused) {
  const WorkbookText text = ReadExcelAsText(Fixture("measure.xls"), 40);
  EXPECT_FALSE(text.complete);
  EXPECT_FALSE(text.error.isEmpty());
  EXPECT_EQ(text.code, 1);
  EXPECT_EQ(text.text, "Model Name\tORVA ONE\r\nSerial Number\tAB12");
}

TEST(WorkbookImport, PlainTextIsNoWorkbook) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plain.xls"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Model Name\tTZ840A\r\n");
  file.close();
  const WorkbookText text = ReadExcelAsText(path);
  EXPECT_FALSE(text.error.isEmpty());
  EXPECT_EQ(text.code, 0);
}

TEST(WorkbookImport, Utf16LineEndsOfEveryKindEndRows) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lines.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("a\tb\t\nc\r\nd\re\u00e9");
  file.write("\xFF\xFE", 2);
  file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  file.close();
  EXPECT_EQ(ReadExcelAsText(path).text, "a\tb\r\nc\t\r\nd\t\r\ne\xC3\xA9\t\r\n");
}

// A spreadsheet quotes a cell that holds a quote, a TAB or a line end (or, when asked, every text
// cell): the quotes are its own, not the cell's.
TEST(WorkbookImport, QuotedUtf16CellsAreReadAsTheSpreadsheetWroteThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quoted.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("\"Caf\u00e9, \"\"quoted\"\"\"\t\"a\tb\"\t1.5\r\n\"\"\tx\"y\"\t\"Model Name\"\r\n");
  file.write("\xFF\xFE", 2);
  file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  file.close();
  EXPECT_EQ(ReadExcelAsText(path).text, "Caf\xC3\xA9, \"quoted\"\ta\tb\t1.5\r\nx\"y\"\tModel Name\r\n");
}

}  // namespace
}  // namespace orva
