// What the table writers (measurement table, log table, log rows appended during a run) put in
// their cells, and what their reader makes of it: quantities not measured, integration times of
// meters that count in different units, memos a spreadsheet would take for formulas, entries
// without a time.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_table_file.h"
#include "data/files/table_cell_store.h"
#include "data/items/column_name.h"
#include "data/items/item_dictionary.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

template <class Entry>
using List = std::vector<std::unique_ptr<Entry>>;

struct MeasureTable {
  using Entry = TSPTankQItem;
  static bool Save(const QString& path, const List<Entry>& list, NumberSeparators separators) {
    return SaveMeasureTable(path, list, separators);
  }
  static bool Load(const QString& path, List<Entry>& list) { return LoadTableFile(path, list); }
  static float Value(std::string_view item, const Entry& entry) { return ItemValue(item, entry); }
};

struct LogTable {
  using Entry = TLogTankQItem;
  static bool Save(const QString& path, const List<Entry>& list, NumberSeparators separators) {
    return CreateLogFile(path, list, 0, separators);
  }
  static bool Load(const QString& path, List<Entry>& list) {
    return LoadLogTableFile(path, list) == kLogTableRead;
  }
  static float Value(std::string_view item, const Entry& entry) { return LogItemValue(item, entry); }
};

// A log run's file: one row appended after another, the title row with the first.
struct LogAppended : LogTable {
  static bool Save(const QString& path, const List<Entry>& list, NumberSeparators separators) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!AppendLogFile(*list[i], file, i == 0, separators)) return false;
    return true;
  }
};

// The keys of every quantity column the writers write, but the CCT, which a whole number of kelvin
// holds with 0 for none found.
const char* const kQuantityKeys[] = {
    "LUX",    "fc",           "Duv",      "I-Time", "x",     "y",           "x10",        "y10",
    "u'",     "v'",      "u'10",    "v'10",     "deltax", "deltay", "deltau'",    "deltav'",    "LambdaP",
    "LambdaPV", "LambdaD", "X",     "Y",        "Z",      "S/P",   "Purity",      "CRI",        "R1",
    "R2",     "R3",      "R4",      "R5",       "R6",     "R7",    "R8",          "R9",         "R10",
    "R11",    "R12",     "R13",     "R14",      "R15",    "CQS",   "GAI",         "TLCI",       "Rf",
    "Rg",     "IRR",     "PFD",     "PPFD",     "PFD-UV", "PFD-B", "PFD-G",       "PFD-R",      "PFD-FR",
    "Pct Flicker", "Flicker Idx", "Gallilux"};

bool IsTextTitle(const std::string& title) {
  return title == "Model Name" || title == "Serial Number" || title == "Time" || title == "Memo";
}

template <class Writer>
class WrittenCells : public testing::Test {
 protected:
  using Entry = typename Writer::Entry;

  // An entry of the model without spectrum columns, so that its reader keeps every quantity of its
  // cells rather than evaluating a spectrum again.
  static std::unique_ptr<Entry> Make(const char16_t* model) {
    std::unique_ptr<Entry> entry = test::TableEntry<Entry>(model, 380, 780);
    SpectrumRecord& spectrum = *entry->result->mainSpectrum;
    spectrum.end = spectrum.start - 1.0f;
    // Shown: the measurement table writes only these.
    if constexpr (requires { entry->flags; }) entry->flags = 1;
    return entry;
  }

  // The lines of the file the writer wrote, and the entries its reader made of it.
  std::vector<std::string> WriteAndRead(const List<Entry>& list, NumberSeparators separators, List<Entry>& read) {
    const QString path = dir_.filePath(QStringLiteral("table.xls"));
    EXPECT_TRUE(Writer::Save(path, list, separators));
    EXPECT_TRUE(Writer::Load(path, read));
    EXPECT_EQ(read.size(), list.size());
    return test::CrLfLines(ReadFileBytes(path).value_or(""));
  }

  // The cell of a row under the title.
  static std::string CellUnder(const std::vector<std::string>& lines, std::size_t row, const std::string& title) {
    const std::vector<std::string> titles = test::Cells(lines[0]);
    const std::vector<std::string> cells = test::Cells(lines[row]);
    for (std::size_t i = 0; i < titles.size() && i < cells.size(); ++i)
      if (titles[i] == title) return cells[i];
    ADD_FAILURE() << "no column " << title;
    return {};
  }

  QTemporaryDir dir_;
};

using Writers = testing::Types<MeasureTable, LogTable, LogAppended>;
TYPED_TEST_SUITE(WrittenCells, Writers);

TYPED_TEST(WrittenCells, AQuantityNotMeasuredIsWrittenAndReadBackAsNotMeasured) {
  for (const NumberSeparators separators : {NumberSeparators{'.', ','}, NumberSeparators{',', '.'}}) {
    SCOPED_TRACE(std::string("decimal ") + separators.decimal);
    // A meter with the second flicker column, so that it too is written.
    List<typename TestFixture::Entry> list;
    list.push_back(TestFixture::Make(u"TZ840C"));
    for (const char* key : kQuantityKeys) StoreNumberInResult(key, NotMeasured, *list[0]->result);
    List<typename TestFixture::Entry> read;
    const std::vector<std::string> lines = this->WriteAndRead(list, separators, read);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> titles = test::Cells(lines[0]);
    const std::vector<std::string> cells = test::Cells(lines[1]);
    ASSERT_EQ(cells.size(), titles.size());
    std::size_t quantities = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if (IsTextTitle(titles[i]) || titles[i] == "CCT(K)") continue;
      ++quantities;
      EXPECT_EQ(cells[i], std::string("-999") + separators.decimal + "000000") << titles[i];
    }
    EXPECT_GE(quantities, 55u);
    ASSERT_EQ(read.size(), 1u);
    for (const std::string& title : titles) {
      if (IsTextTitle(title)) continue;
      const std::string key = NormalizeColumnName(title);
      EXPECT_EQ(TypeParam::Value(key, *read[0]), TypeParam::Value(key, *list[0])) << key;
    }
    EXPECT_EQ(read[0]->result->percentFlicker, NotMeasured);
  }
}

TYPED_TEST(WrittenCells, MemosThatSpreadsheetsWouldTakeForFormulasStayTextAndComeBackAsTyped) {
  const char16_t* const memos[] = {u"=1+1", u"+41", u"-5", u"@SUM(A1)", u"=HYPERLINK(\"x\")", u"'=1+1",
                                   u"''-x", u"'", u"'abc", u"''", u"-", u"\"=1+1\"", u"a'=b", u"plain",
                                   u"= spaced"};
  List<typename TestFixture::Entry> list;
  for (const char16_t* memo : memos) {
    list.push_back(TestFixture::Make(u"ORVA ONE"));
    list.back()->memo = memo;
  }
  List<typename TestFixture::Entry> read;
  const std::vector<std::string> lines = this->WriteAndRead(list, NumberSeparators{}, read);
  ASSERT_EQ(read.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(QStringView(memos[i]).toString().toStdString());
    EXPECT_EQ(read[i]->memo.text(), QStringView(memos[i]).toString());
    // A spreadsheet reads a quoted cell's text; none begins a formula.
    std::string cell = TestFixture::CellUnder(lines, i + 1, "Memo");
    if (cell.starts_with('"')) cell = cell.substr(1);
    EXPECT_TRUE(cell.empty() || std::string_view("=+-@").find(cell[0]) == std::string_view::npos) << cell;
  }
}

TYPED_TEST(WrittenCells, AnEntryWithoutATimeHasAnEmptyTimeCellAndReadsBackWithoutATime) {
  List<typename TestFixture::Entry> list;
  list.push_back(TestFixture::Make(u"ORVA ONE"));
  list.back()->timeText = u"null";
  list.push_back(TestFixture::Make(u"ORVA ONE"));
  List<typename TestFixture::Entry> read;
  const std::vector<std::string> lines = this->WriteAndRead(list, NumberSeparators{}, read);
  EXPECT_EQ(TestFixture::CellUnder(lines, 1, "Time"), "");
  EXPECT_EQ(TestFixture::CellUnder(lines, 2, "Time"), "2024/01/02_10:11:12");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->timeText.text(), u"null");
  EXPECT_EQ(read[0]->memo.text(), u"memo");
  EXPECT_EQ(read[1]->timeText.text(), u"2024/01/02_10:11:12");

  // Written before: the time of no time as null//_::.
  const QString older = this->dir_.filePath(QStringLiteral("older.xls"));
  std::string text = *ReadFileBytes(this->dir_.filePath(QStringLiteral("table.xls")));
  text.replace(text.find("\r\nORVA ONE\tSN-1\t\t") + 16, 0, "null//_::");
  ASSERT_TRUE(SaveFileBytes(older, text));
  List<typename TestFixture::Entry> olderRead;
  ASSERT_TRUE(TypeParam::Load(older, olderRead));
  ASSERT_EQ(olderRead.size(), 2u);
  EXPECT_EQ(olderRead[0]->timeText.text(), u"null");
}

// Meters that count their integration time in microseconds and in milliseconds in one table: the
// title row names the first entry's unit, and every row's time is written in it.
template <class Writer>
class MixedUnits : public WrittenCells<Writer> {};
using WholeListWriters = testing::Types<MeasureTable, LogTable>;
TYPED_TEST_SUITE(MixedUnits, WholeListWriters);

TYPED_TEST(MixedUnits, EveryIntegrationTimeIsWrittenInTheUnitOfTheTitle) {
  struct Case {
    const char16_t* firstModel;
    const char* title;
    const char* microsecondCell;  // 554 us
    const char* millisecondCell;  // 250 ms
  };
  for (const Case& c : {Case{u"ORVA ONE", "I-Time(us)", "554.000000", "250000.000000"},
                        Case{u"TZ840A", "I-Time(ms)", "0.554000", "250.000000"}}) {
    SCOPED_TRACE(c.title);
    List<typename TestFixture::Entry> list;
    list.push_back(TestFixture::Make(c.firstModel));
    list.push_back(TestFixture::Make(u"ORVA ONE"));
    list.push_back(TestFixture::Make(u"TZ840A"));
    for (const auto& entry : list) {
      ColourResult& r = *entry->result;
      r.integrationTime = r.microsecondExposure != 0 ? 554 : 250;
    }
    List<typename TestFixture::Entry> read;
    const std::vector<std::string> lines = this->WriteAndRead(list, NumberSeparators{}, read);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(TestFixture::CellUnder(lines, 2, c.title), c.microsecondCell);
    EXPECT_EQ(TestFixture::CellUnder(lines, 3, c.title), c.millisecondCell);
    // Read back in each meter's own unit.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1]->result->integrationTime, 554);
    EXPECT_EQ(read[2]->result->integrationTime, 250);
  }
}

}  // namespace
}  // namespace orva
