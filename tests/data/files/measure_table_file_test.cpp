/*
 * Tests the reading and writing of tab-separated measurement tables against real files in a
 * temporary folder. Most cases build entries with TableEntry, mark them for writing with Shown,
 * save them, and then check either the raw bytes or what the loader makes of them. Others write
 * table text by hand, to reach cells and quoting that a plain save would not give. The small-table
 * builders from SpectrumRow to QuotedRow agree on one layout of six leading columns followed by
 * 380 to 780 nm, so the expected column numbers depend on it. The last cases load through the
 * queue class and compare a table of many rows with the same rows read alone.
 */
#include "data/files/measure_table_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/table_text.h"
#include "data/queues/sp_tank_q.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::Cells;
using test::CrLfLines;
using test::TableEntry;
using test::WriteBytes;
using List = std::vector<std::unique_ptr<TSPTankQItem>>;

// The order is the column order of the file, and tests below use zero-based positions in it: 4 is
// the illuminance title, 8 the integration time and 58 the flicker percentage. Inserting a title
// in the middle shifts those numbers as well as the 61 in the cell counts.
const char* const kTitles61[] = {"Model Name",
                                 "Serial Number",
                                 "Time",
                                 "Memo",
                                 "LUX(lx)",
                                 "fc",
                                 "CCT(K)",
                                 "Duv",
                                 "I-Time(us)",
                                 "x",
                                 "y",
                                 "x10",
                                 "y10",
                                 "u'",
                                 "v'",
                                 "u'10",
                                 "v'10",
                                 "deltax",
                                 "deltay",
                                 "deltau'",
                                 "deltav'",
                                 "LambdaP(nm)",
                                 "LambdaPValue(mW/m^2)",
                                 "LambdaD(nm)",
                                 "X",
                                 "Y",
                                 "Z",
                                 "S/P",
                                 "Purity(%)",
                                 "CRI",
                                 "R1",
                                 "R2",
                                 "R3",
                                 "R4",
                                 "R5",
                                 "R6",
                                 "R7",
                                 "R8",
                                 "R9",
                                 "R10",
                                 "R11",
                                 "R12",
                                 "R13",
                                 "R14",
                                 "R15",
                                 "CQS",
                                 "GAI",
                                 "TLCI",
                                 "Rf",
                                 "Rg",
                                 "IRR",
                                 "PFD",
                                 "PPFD",
                                 "PFD-UV",
                                 "PFD-B",
                                 "PFD-G",
                                 "PFD-R",
                                 "PFD-FR",
                                 "Pct Flicker",
                                 "Flicker Idx",
                                 "Gallilux"};

// An entry whose flags are 0 gets no row when the table is saved, so an entry that should appear
// in the file has to pass through here first. Ownership goes in and comes straight back out, which
// lets the call wrap TableEntry inside push_back.
std::unique_ptr<TSPTankQItem> Shown(std::unique_ptr<TSPTankQItem> entry) {
  entry->flags = 1;
  return entry;
}

// googletest builds a new fixture for each test, so each test has its own folder and no file is
// left over from another one.
class MeasureTableFile : public testing::Test {
 protected:
  // The default name is the file that Saved writes, so a test can call Saved and then load Path()
  // without naming anything.
  QString Path(const char* name = "t.xls") const { return dir_.filePath(QString::fromLatin1(name)); }
  // Saves over t.xls and returns its bytes. A failed save or read is recorded but does not stop
  // the test; the caller then gets an empty string, which is why callers assert the line count
  // before they index into lines.
  std::string Saved(const List& list, NumberSeparators separators = {}) {
    EXPECT_TRUE(SaveMeasureTable(Path(), list, separators));
    return ReadFileBytes(Path()).value_or("");
  }
  // Goes through in.xls rather than t.xls, so loading handmade bytes leaves the last saved table
  // in place. With noUv the bytes must have the extra leading column that LoadTableFileNoUv
  // expects.
  List Loaded(std::string_view bytes, bool noUv = false) {
    EXPECT_TRUE(WriteBytes(Path("in.xls"), bytes));
    List list;
    EXPECT_TRUE(noUv ? LoadTableFileNoUv(Path("in.xls"), list) : LoadTableFile(Path("in.xls"), list));
    return list;
  }
  // Removes the folder and its files when the fixture is destroyed.
  QTemporaryDir dir_;
};

// Both ends of the range have a column, so 350 to 780 nm gives 780 - 350 + 1 = 431 spectrum titles
// after the 61 fixed ones. Each cell, the last included, is followed by a tab, hence the tab
// before the line end.
TEST_F(MeasureTableFile, WritesTheTitleRowByteForByte) {
  List list;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780)));
  const std::string text = Saved(list);
  std::string expected;
  for (const char* title : kTitles61) expected += std::string(title) + "\t";
  for (int n = 350; n <= 780; ++n) expected += std::to_string(n) + "nm(mW/m^2)\t";
  expected += "\r\n";
  ASSERT_TRUE(text.starts_with(expected));
  const std::vector<std::string> lines = CrLfLines(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(text.ends_with("\t\r\n"));
  const std::vector<std::string> row = Cells(lines[1]);
  ASSERT_EQ(row.size(), 61u + 431u);
  EXPECT_EQ(row[0], "ORVA ONE");
  EXPECT_EQ(row[2], "2024/01/02_10:11:12");
  EXPECT_EQ(row[8], "250.000000");
  EXPECT_EQ(row[58], "3.500000");
}

// With the second flicker column there are 62 fixed columns, so the spectrum starts at index 62
// and 380 to 780 nm adds 401 more.
TEST_F(MeasureTableFile, TwoModelsHaveASecondFlickerColumnAndFlagsPickTheTitles) {
  List list;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"TZ840C", 380, 780)));
  // Set on the first entry alone: extendedModel turns the illuminance title into Lv(nits), and a
  // microsecondExposure of 0 turns the time unit into ms. The second entry keeps its own values
  // and does not affect the title row.
  list.front()->extendedModel = 1;
  list.front()->result->microsecondExposure = 0;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"TZ840C", 380, 780)));
  // The first separator is the decimal mark, so 3.5 is written as 3,500000.
  const std::vector<std::string> lines = CrLfLines(Saved(list, NumberSeparators{',', '.'}));
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::string> titles = Cells(lines[0]);
  ASSERT_EQ(titles.size(), 62u + 401u);
  EXPECT_EQ(titles[4], "Lv(nits)");
  EXPECT_EQ(titles[8], "I-Time(ms)");
  EXPECT_EQ(titles[61], "Pct Flicker");
  EXPECT_EQ(titles[62], "380nm(mW/m^2)");
  for (int i = 1; i <= 2; ++i) {
    const std::vector<std::string> row = Cells(lines[static_cast<std::size_t>(i)]);
    ASSERT_EQ(row.size(), 62u + 401u);
    EXPECT_EQ(row[58], "3,500000");
    EXPECT_EQ(row[61], "3,500000");
  }
}

// A list whose entries are all unmarked still saves successfully and yields the title row by
// itself. Adding one marked entry gives two lines, not three, because the first entry still has no
// row.
TEST_F(MeasureTableFile, TheFirstEntryDecidesTheTitlesEvenWhenItsRowIsNotWritten) {
  List list;
  list.push_back(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780));  // flags 0
  const std::vector<std::string> alone = CrLfLines(Saved(list));
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(Cells(alone[0]).size(), 61u + 431u);
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"TZ840A", 360, 760)));
  EXPECT_EQ(CrLfLines(Saved(list)).size(), 2u);
}

struct TimeCase {
  const char16_t* time;
  const char* written;
};

class TimeRule : public testing::TestWithParam<TimeCase> {};

// A text of 14 digits is split by position into date and time, while one that already has its
// separators passes through. The nine digits 202401021 fill the date and one digit of the hour,
// leaving minutes and seconds empty: 2024/01/02_1::.
TEST_P(TimeRule, WritesShortTextsAsDigitsOfDateAndTime) {
  EXPECT_EQ(TableTimeText(GetParam().time), GetParam().written);
}

// The last case is the awkward one: 2024/01/02_1:: is 14 characters long, exactly like
// 20240102101112, so length alone cannot tell a bare digit string from a formatted text. Splitting
// it by position again would garble a time on its second save.
INSTANTIATE_TEST_SUITE_P(Cases, TimeRule,
                         testing::Values(TimeCase{u"null", ""},
                                         TimeCase{u"20240102101112", "2024/01/02_10:11:12"},
                                         TimeCase{u"2024/01/02_10:11:12", "2024/01/02_10:11:12"},
                                         TimeCase{u"2024/01/02_10:11:12.5", "2024/01/02_10:11:12.5"},
                                         TimeCase{u"202401021", "2024/01/02_1::"}, TimeCase{u"", ""},
                                         // As written above, read back and written again.
                                         TimeCase{u"2024/01/02_1::", "2024/01/02_1::"}));

TEST_F(MeasureTableFile, RoundTripOfASingleModelList) {
  List list;
  for (int i = 0; i < 3; ++i) {
    // The last argument differs per entry (500, 540, 580), so rows that came back in the wrong
    // order would fail the spectrum comparison below.
    list.push_back(
        Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780, 500.0f + 40.0f * static_cast<float>(i))));
    // A serial or memo made of digits alone must come back as the same text and not pass through a
    // number.
    list.back()->serial = i == 1 ? u"12345678" : u"SN-1";
    list.back()->memo = i == 2 ? u"2024" : u"a memo";
  }
  // Written with a decimal comma. LoadTableFile is given no separators, so it has to recognise the
  // comma from the cells themselves.
  Saved(list, NumberSeparators{',', '.'});
  List loaded;
  ASSERT_TRUE(LoadTableFile(Path(), loaded));
  ASSERT_EQ(loaded.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TSPTankQItem& a = *list[i];
    const TSPTankQItem& b = *loaded[i];
    EXPECT_EQ(b.model.text(), u"ORVA ONE");
    EXPECT_EQ(b.serial.text(), a.serial.text());
    EXPECT_EQ(b.timeText.text(), a.timeText.text());
    EXPECT_EQ(b.memo.text(), a.memo.text());
    // The mark that put the row in the file is not restored: entries were saved with flags 1 and
    // come back with 0.
    EXPECT_EQ(b.flags, 0);
    EXPECT_EQ(b.result->microsecondExposure, 1);
    EXPECT_EQ(b.result->integrationTime, 250);
    EXPECT_FLOAT_EQ(b.result->percentFlicker, 3.5f);
    EXPECT_FLOAT_EQ(b.result->flickerIndex, 0.125f);
    ASSERT_EQ(b.result->mainSpectrum->count, 431);
    EXPECT_FLOAT_EQ(b.result->mainSpectrum->start, 350.0f);
    for (int n = 0; n < 431; ++n) {
      // Spectrum values are held relative to peakValue, and the two entries may be scaled
      // differently. The products are the physical values, so those are compared, with a margin
      // for the decimals lost in the text.
      EXPECT_NEAR(b.result->mainSpectrum->values[n] * b.result->peakValue,
                  a.result->mainSpectrum->values[n] * a.result->peakValue, 2e-5)
          << n;
    }
    EXPECT_EQ(b.result->cct, a.result->cct);
    EXPECT_NEAR(b.result->ra, a.result->ra, 1e-3);
  }
}

// A text that begins with a quote is written quoted, as a spreadsheet writes it: read back, it is
// what was written, not a quoted cell's inside.
TEST_F(MeasureTableFile, TextsWithQuotesComeBackAsWritten) {
  // The memos cover a text quoted as a whole, a quote that is never closed, quotes in the middle
  // only, and two quotes with nothing between them, which would read as an empty cell if it were
  // written bare.
  const char16_t* memos[] = {u"\"Bay 1\"", u"\"open", u"Bay 1: \"quoted\", x", u"\"\""};
  List list;
  for (const char16_t* memo : memos) {
    list.push_back(Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780)));
    list.back()->memo = memo;
    // Starts with a quote but does not end with one, and puts the same rule to work in a second
    // text column.
    list.back()->serial = u"\"S\"1";
  }
  Saved(list);
  List loaded;
  ASSERT_TRUE(LoadTableFile(Path(), loaded));
  ASSERT_EQ(loaded.size(), std::size(memos));
  for (std::size_t i = 0; i < std::size(memos); ++i) {
    EXPECT_EQ(loaded[i]->memo.text(), memos[i]);
    EXPECT_EQ(loaded[i]->serial.text(), u"\"S\"1");
  }
}

// The title row has to span 350 to 780 nm for the third entry, although the first covers 360 to
// 760. Narrower rows therefore need filler cells: the first has 10 wavelengths missing before its
// spectrum and 20 after it.
TEST_F(MeasureTableFile, MixedModelsStayAlignedWithTheTitleRow) {
  List list;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"TZ840A", 360, 760, 450.0f)));
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"TZ840C", 380, 780, 600.0f)));
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780, 520.0f)));  // title row 350..780
  const std::vector<std::string> lines = CrLfLines(Saved(list));
  // Covers the title row too. The count is 61 + 431 even though a TZ840C is in the list, since the
  // first entry, a TZ840A, does not bring the second flicker column.
  for (const std::string& line : lines) EXPECT_EQ(Cells(line).size(), 61u + 431u);

  List loaded;
  ASSERT_TRUE(LoadTableFile(Path(), loaded));
  ASSERT_EQ(loaded.size(), 3u);
  // On reading, each row is cut back to the range of its own model instead of keeping the full
  // width of the titles.
  const float ranges[3][2] = {{360, 760}, {380, 780}, {350, 780}};
  for (std::size_t i = 0; i < 3; ++i) {
    const ColourResult& a = *list[i]->result;
    const ColourResult& b = *loaded[i]->result;
    EXPECT_EQ(loaded[i]->model.text(), list[i]->model.text());
    EXPECT_FLOAT_EQ(b.flickerIndex, 0.125f);
    EXPECT_FLOAT_EQ(b.mainSpectrum->start, ranges[i][0]);
    EXPECT_FLOAT_EQ(b.mainSpectrum->end, ranges[i][1]);
    // Every wavelength comes back at its own place.
    for (int w = 380; w <= 760; w += 20) {
      const int ia = w - static_cast<int>(a.mainSpectrum->start);
      const int ib = w - static_cast<int>(b.mainSpectrum->start);
      // Indexes count whole nanometres from each spectrum's own start, so 400 nm is index 40 in a
      // spectrum from 360. A shift by one column would compare neighbouring wavelengths and fail.
      // The second term of the margin grows with the peak because float rounding does.
      EXPECT_NEAR(b.mainSpectrum->values[ib] * b.peakValue, a.mainSpectrum->values[ia] * a.peakValue,
                  2e-5 + 1e-6 * a.peakValue)
          << i << " at " << w;
    }
  }
}

// Text columns keep whatever their cells hold, a column no store knows is not looked at, and a
// quantity cell is read by the single-measurement reader's number rule: a cell that is none
// (NaN, a number beyond any float, a lone dash) refuses its row naming line, column and title.
TEST_F(MeasureTableFile, QuantityCellsAreNumbersOrRefuseTheirRow) {
  std::string text;
  for (const char* title : {"Model Name", "Serial Number", "Memo", "CCT(K)", "x", "fc", "Duv", "Notes", "Time"}) {
    text += std::string(title) + "\t";
  }
  // The first row is the one that loads: leading zeros in the serial, an empty memo, a space
  // before a number, an exponent, a decimal comma, and words under the unknown title Notes. Each
  // later row has one bad quantity cell. Row B also has nan as its memo, ahead of the bad cell, to
  // show that text columns are not checked as numbers.
  text += "\r\nTZ840A\t0042\t\t5000\t 0.3127\t1.5E+01\t-0,5\tn/a\t12:00\t"
          "\r\nB\t1\tnan\t5000\tnan\t1\t0\t\t\t"
          "\r\nC\t1\thuge\t5000\t0.3\t1e40\t0\t\t\t"
          "\r\nD\t1\tdash\t-\t0.3\t1\t0\t\t\t\r\n";
  ASSERT_TRUE(WriteBytes(Path("in.xls"), text));
  List loaded;
  std::vector<ReadRefusal> refused;
  // The call still returns true with three rows refused: a bad row costs that row, not the file.
  ASSERT_TRUE(LoadTableFile(Path("in.xls"), loaded, &refused));
  ASSERT_EQ(loaded.size(), 1u);
  const TSPTankQItem& a = *loaded[0];
  EXPECT_EQ(a.serial.text(), u"0042");
  EXPECT_EQ(a.memo.text(), u"");
  EXPECT_EQ(a.result->cct, 5000u);
  EXPECT_FLOAT_EQ(a.result->yxy[1], 0.3127f);
  EXPECT_FLOAT_EQ(a.result->footCandles, 15.0f);
  EXPECT_FLOAT_EQ(a.result->duv, -0.5f);
  EXPECT_EQ(a.timeText.text(), u"12:00");
  struct Expected {
    std::int32_t line;
    std::int32_t column;
    const char16_t* title;
    const char16_t* text;
  };
  const Expected expected[] = {{3, 5, u"x", u"nan"}, {4, 6, u"fc", u"1e40"}, {5, 4, u"CCT(K)", u"-"}};
  ASSERT_EQ(refused.size(), std::size(expected));
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(refused[i].code, ReadRefusalCode::QuantityNotNumber);
    EXPECT_EQ(refused[i].line, expected[i].line);
    EXPECT_EQ(refused[i].column, expected[i].column);
    EXPECT_EQ(refused[i].title, QString::fromUtf16(expected[i].title));
    EXPECT_EQ(refused[i].text, QString::fromUtf16(expected[i].text));
  }
}

// The names that match no sample stand after the real columns and carry -5. If R01 were taken for
// R1, for example, it would overwrite the 10 already stored there and the check would see -5.
TEST_F(MeasureTableFile, RenderingSampleColumnsFillTheirOwnSampleOnly) {
  // R1 to R15 are samples; R0, R16, R01 and Rx name no sample and store nothing.
  std::string titles = "Model Name\tSerial Number\t";
  std::string row = "A\tB\t";
  for (int i = 1; i <= kRenderingSamples; ++i) {
    titles += "R" + std::to_string(i) + "\t";
    row += std::to_string(10 * i) + "\t";
  }
  for (const char* ignored : {"R0", "R16", "R01", "Rx"}) {
    titles += std::string(ignored) + "\t";
    row += "-5\t";
  }
  List loaded = Loaded(titles + "\r\n" + row + "\r\n");
  ASSERT_EQ(loaded.size(), 1u);
  for (int i = 0; i < kRenderingSamples; ++i)
    EXPECT_EQ(loaded[0]->result->ri[i], static_cast<float>(10 * (i + 1))) << "R" << i + 1;
}

// The table has no spectrum columns, so the ranges and flags checked here can come only from the
// model name in each row.
TEST_F(MeasureTableFile, ModelCellsSetRangesAndFlags) {
  std::string text =
      "Model Name\tSerial Number\t\r\nORVA ONE\tA\t\r\nTZ970G\tB\t\r\nHV260A\tC\t\r\nTZ840A\tD\t\r\n";
  List loaded = Loaded(text);
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[0]->result->microsecondExposure, 1);
  EXPECT_FLOAT_EQ(loaded[0]->result->mainSpectrum->start, 350.0f);
  EXPECT_EQ(loaded[1]->extendedModel, 1);
  EXPECT_EQ(loaded[2]->extendedModel, 1);
  EXPECT_EQ(loaded[0]->extendedModel, 0);
  EXPECT_FLOAT_EQ(loaded[3]->result->mainSpectrum->end, 760.0f);
  // Saved again with the extended-model entry first, the illuminance column is titled for it.
  List again;
  // Not passed through Shown, since the title row is written from the first entry even when that
  // entry gets no row, and the title is all that is looked for. The move leaves loaded[1] empty,
  // so it must not be used afterwards.
  again.push_back(std::move(loaded[1]));
  EXPECT_NE(Saved(again).find("\tLv(nits)\t"), std::string::npos);
}

// A row of a small table: its quantity cells claim 146 lx and CCT 6564, and its spectrum cells
// from 380 to 780 nm are a lamp's, with the cell at one wavelength replaced.
std::string SpectrumRow(const char* memo, int changedAt = 0, const char* changed = "") {
  std::string row = std::string("TZ840C\tS1\t") + memo + "\t146.000000\t6564\t1.000000\t";
  // The values rise steadily from 1.0 at 380 nm to 5.0 at 780 nm, so a row that was read
  // completely has its peak at 780. Tests rely on that to show that the last cell arrived.
  for (int w = 380; w <= 780; ++w) row += (w == changedAt ? std::string(changed) : std::to_string(1 + (w - 380) / 100.0)) + "\t";
  return row + "\r\n";
}

// Six columns stand before the spectrum, so wavelength w is column w - 373 counted from 1: 380 nm
// is column 7. The row builders must keep the same six cells in the same order.
std::string SpectrumTitles() {
  std::string titles = "Model Name\tSerial Number\tMemo\tLUX(lx)\tCCT(K)\tLambdaPValue(mW/m^2)\t";
  for (int w = 380; w <= 780; ++w) titles += std::to_string(w) + "nm(mW/m^2)\t";
  return titles + "\r\n";
}

// Keeps the claimed 146 lx and CCT 6564 beside a spectrum of zeros, so a loader that trusted the
// quantity cells would be noticed.
std::string ZeroRow(const char* memo) {
  std::string row = std::string("TZ840C\tS1\t") + memo + "\t146.000000\t6564\t1.000000\t";
  for (int w = 380; w <= 780; ++w) row += "0.000000\t";
  return row + "\r\n";
}

// Cells from 380 to 385 nm only: the rest of the row's spectrum cells are empty.
std::string NarrowRow(const char* memo) {
  std::string row = std::string("TZ840C\tS1\t") + memo + "\t146.000000\t6564\t1.000000\t";
  // Empty cells keep their tabs, so the row is as wide as the titles. What makes it fail is the
  // six wavelengths it covers, not a missing column.
  for (int w = 380; w <= 780; ++w) row += (w <= 385 ? std::string("1.5") : std::string()) + "\t";
  return row + "\r\n";
}

// A row whose spectrum cannot be evaluated as written is refused, naming its line and column (and
// the range, for one that covers too little); the other rows load, their quantities from their
// spectra.
TEST_F(MeasureTableFile, RowsWhoseSpectrumIsNotANumberOrTooNarrowAreRefused) {
  // The good row comes first and the comma row last, so reading has to carry on past four refused
  // rows. The cell 1,25 counts as a number with a decimal comma.
  const std::string text = SpectrumTitles() + SpectrumRow("good") + SpectrumRow("word", 501, "abc") +
                           SpectrumRow("nan", 600, "NaN") + SpectrumRow("huge", 700, "1e40") + NarrowRow("narrow") +
                           SpectrumRow("comma", 450, "1,25");
  ASSERT_TRUE(WriteBytes(Path("in.xls"), text));
  {
    List loaded;
    std::vector<ReadRefusal> refused;
    ASSERT_TRUE(LoadTableFile(Path("in.xls"), loaded, &refused));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->memo.text(), u"good");
    EXPECT_EQ(loaded[1]->memo.text(), u"comma");
    EXPECT_NE(loaded[0]->result->illuminance, 146.0f) << "from the spectrum, not the cell";
    // The row's values rise up to its last cell, so this also shows that the spectrum was read to
    // its end.
    EXPECT_EQ(loaded[0]->result->peakWavelength, 780.0f);
    struct Expected {
      ReadRefusalCode code;
      std::int32_t line;
      std::int32_t column;
      float first;
      float last;
      const char16_t* text;
    };
    // For a bad cell, first and last are both its wavelength, and the column follows from the
    // layout: 501 nm is 7 + (501 - 380) = 128. A narrow row has no single cell to blame, so its
    // column is 0, its text is empty, and first and last give the range it does cover. Its empty
    // cells are not reported as bad numbers.
    const Expected expected[] = {{ReadRefusalCode::CellNotNumber, 3, 128, 501, 501, u"abc"},
                                 {ReadRefusalCode::CellNotNumber, 4, 227, 600, 600, u"NaN"},
                                 {ReadRefusalCode::CellNotNumber, 5, 327, 700, 700, u"1e40"},
                                 {ReadRefusalCode::Narrow, 6, 0, 380, 385, u""}};
    ASSERT_EQ(refused.size(), std::size(expected));
    for (std::size_t i = 0; i < refused.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(refused[i].code, expected[i].code);
      EXPECT_EQ(refused[i].line, expected[i].line);
      EXPECT_EQ(refused[i].column, expected[i].column);
      EXPECT_EQ(refused[i].first, expected[i].first);
      EXPECT_EQ(refused[i].last, expected[i].last);
      EXPECT_EQ(refused[i].text, QString::fromUtf16(expected[i].text));
    }
  }
}

// A spectrum of zeros gives what a single-measurement file with it gives, not the row's cells.
TEST_F(MeasureTableFile, ARowWithoutLightHasNoStaleQuantities) {
  List loaded = Loaded(SpectrumTitles() + ZeroRow("dark"));
  ASSERT_EQ(loaded.size(), 1u);
  const ColourResult& r = *loaded[0]->result;
  // The row itself says 146 lx and CCT 6564; the zeros here show that these cells were replaced
  // and not merely left unread.
  EXPECT_EQ(r.illuminance, 0.0f);
  EXPECT_EQ(r.cct, 0u);
  EXPECT_EQ(r.ra, 0.0f);
  EXPECT_EQ(r.xyz[1], 0.0f);
  EXPECT_EQ(loaded[0]->memo.text(), u"dark");
}

// The same small table as text editors and spreadsheets save it.
struct SavedElsewhereCase {
  const char* name;
  std::string text;
  // The memo expected from the first row once the quoting is undone.
  const char16_t* memo;
};

std::string QuotedTitles() {
  std::string titles = "\"Model Name\"\t\"Serial Number\"\t\"Memo\"\t\"LUX(lx)\"\t\"CCT(K)\"\t\"LambdaPValue(mW/m^2)\"\t";
  for (int w = 380; w <= 780; ++w) titles += "\"" + std::to_string(w) + "nm(mW/m^2)\"\t";
  return titles + "\r\n";
}

// Quotes the model and serial cells and keeps everything from the second tab on. The memo is
// inserted as given, so the caller must pass it already quoted; the quantity cells stay bare.
std::string QuotedRow(const char* memo) {
  std::string row = SpectrumRow(memo);
  return "\"TZ840C\"\t\"S1\"" + row.substr(row.find('\t', row.find('\t') + 1));
}

class TableSavedElsewhere : public testing::TestWithParam<SavedElsewhereCase> {};

// Each file goes through the measurement reader and the log reader in turn, as both must undo
// quoting in the same way.
TEST_P(TableSavedElsewhere, ReadsAsTheSpreadsheetShowsIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  ASSERT_TRUE(WriteBytes(path, GetParam().text));
  for (const bool log : {false, true}) {
    SCOPED_TRACE(log ? "log" : "measure");
    std::vector<std::unique_ptr<TSPTankQItem>> measured;
    std::vector<std::unique_ptr<TLogTankQItem>> logged;
    if (log) {
      ASSERT_EQ(LoadLogTableFile(path, logged), kLogTableRead);
    } else {
      ASSERT_TRUE(LoadTableFile(path, measured));
    }
    ASSERT_EQ(log ? logged.size() : measured.size(), 2u);
    const auto model = log ? logged[0]->model.text() : measured[0]->model.text();
    const auto memo = log ? logged[0]->memo.text() : measured[0]->memo.text();
    // Taken from the second row on purpose. If a tab or line break inside the first row's memo
    // were treated as a separator, the rows after it would be misaligned and this peak would be
    // wrong.
    const float peak = log ? logged[1]->result->peakWavelength : measured[1]->result->peakWavelength;
    EXPECT_EQ(model, u"TZ840C");
    EXPECT_EQ(memo, GetParam().memo);
    EXPECT_EQ(peak, 780.0f) << "the second row's spectrum read";
  }
}

// The byte order mark must not become part of the first title, or Model Name would not match. In a
// quoted cell a doubled quote stands for one quote, and tabs and line breaks belong to the text.
// The last memo begins and ends with a quote, but its first quoted part closes after Bay with more
// text following, so it is no quoted cell and is kept character for character.
INSTANTIATE_TEST_SUITE_P(
    Files, TableSavedElsewhere,
    testing::Values(
        SavedElsewhereCase{"ByteOrderMark", "\xEF\xBB\xBF" + SpectrumTitles() + SpectrumRow("marked") + SpectrumRow("b"),
                           u"marked"},
        SavedElsewhereCase{"QuotedWhereNeeded",
                           SpectrumTitles() + SpectrumRow("\"Bay 1: \"\"quoted\"\", a\tb\"") + SpectrumRow("b"),
                           u"Bay 1: \"quoted\", a\tb"},
        SavedElsewhereCase{"EveryTextCellQuoted", QuotedTitles() + QuotedRow("\"two\r\nlines\"") + QuotedRow("\"b\""),
                           u"two\r\nlines"},
        SavedElsewhereCase{"ProgramsOwnMemo", SpectrumTitles() + SpectrumRow("\"Bay\" 1: \"quoted\", \"") + SpectrumRow("b"),
                           u"\"Bay\" 1: \"quoted\", \""}),
    [](const testing::TestParamInfo<SavedElsewhereCase>& info) { return std::string(info.param.name); });

// The same model name is used for both ranges, so the number of values can come only from the
// first wavelength in the title row: 780 - 380 + 1 = 401 and 780 - 350 + 1 = 431.
TEST_F(MeasureTableFile, TheStartTitleSetsTheValuesPerRow) {
  for (const auto& [start, values] : {std::pair{380, 401}, std::pair{350, 431}}) {
    List list;
    list.push_back(Shown(TableEntry<TSPTankQItem>(u"X1", start, 780)));
    Saved(list);
    List loaded;
    ASSERT_TRUE(LoadTableFile(Path(), loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->result->mainSpectrum->count, values);
    EXPECT_FLOAT_EQ(loaded[0]->result->mainSpectrum->start, static_cast<float>(start));
    EXPECT_GT(test::PhysicalPoint(*loaded[0]->result, values - 1), 1.0f) << "every value read";
  }
}

TEST_F(MeasureTableFile, RefusesFilesThatAreNoMeasurementTable) {
  List list;
  // In order: right titles but no line end, two rows of wrong titles, an empty file, and right
  // titles moved along by an empty first column. That last form belongs to LoadTableFileNoUv.
  for (const char* text : {"Model Name\tSerial Number\t", "Model Names\tSerial\t\r\n", "Model\tSN\t\r\n", "",
                           "\tModel Name\tSerial Number\t\r\n"}) {
    ASSERT_TRUE(WriteBytes(Path("in.xls"), text));
    EXPECT_FALSE(LoadTableFile(Path("in.xls"), list)) << text;
  }
  EXPECT_FALSE(LoadTableFile(Path("missing.xls"), list));
  // The one list is passed to every failed load above, so this shows that none of them left an
  // entry behind.
  EXPECT_TRUE(list.empty());
  // An empty list has no first entry to take titles from, and the save reports failure.
  EXPECT_FALSE(SaveMeasureTable(Path(), {}, {}));
  List one;
  one.push_back(Shown(TableEntry<TSPTankQItem>(u"X1", 380, 780)));
  // The folder does not exist and the save does not create it.
  EXPECT_FALSE(SaveMeasureTable(dir_.filePath(QStringLiteral("no/folder/t.xls")), one, {}));
}

TEST_F(MeasureTableFile, NoUvTablesHaveIdColumnsAnd401Values) {
  List list;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"X1", 380, 780)));
  const std::string saved = Saved(list);
  const std::size_t rowStart = saved.find("\r\n") + 2;
  // Turns a plain table into one with an id column: an empty title cell goes in front of the title
  // row and the id 17 in front of the row. Inserting at rowStart, just past the first line end,
  // keeps titles and cells lined up.
  const std::string text = "\t" + saved.substr(0, rowStart) + "17\t" + saved.substr(rowStart);
  List loaded = Loaded(text, true);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->model.text(), u"X1");
  EXPECT_EQ(loaded[0]->memo.text(), u"memo");
  EXPECT_EQ(loaded[0]->result->mainSpectrum->count, 401);
  // Index 400 is the last of the 401 values, 780 nm.
  EXPECT_GT(test::PhysicalPoint(*loaded[0]->result, 400), 1.0f) << "every value read";
  EXPECT_EQ(loaded[0]->result->integrationTime, 250);
  List refused;
  ASSERT_TRUE(WriteBytes(Path("in.xls"), saved));
  // The same table without the id column is refused, so the two loaders do not accept each other's
  // files.
  EXPECT_FALSE(LoadTableFileNoUv(Path("in.xls"), refused));
}

TEST(SpectrumQueueTables, LoadThroughTheRealReaders) {
  QTemporaryDir dir;
  List list;
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780)));
  list.push_back(Shown(TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780)));
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  ASSERT_TRUE(SaveMeasureTable(path, list, {}));
  TSPTankQMgr queue;
  std::vector<TSPTankQItem*> added;
  ASSERT_TRUE(queue.AddTableFile(path, added));
  EXPECT_EQ(added.size(), 2u);
  EXPECT_EQ(queue.Entries().size(), 2u);
  // The path holds a plain table, so the reader for tables with an id column must turn it down,
  // here through the queue.
  EXPECT_FALSE(queue.AddTableFileNoUv(path, added));
}

}  // namespace
}  // namespace orva

namespace orva {
namespace {

// Rows are read on several threads: each must still get its own row, in file order, evaluated
// exactly as when it is read alone.
TEST(MeasureTableRows, AManyRowTableReadsEveryRowInOrderAsItReadsAlone) {
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  for (int i = 0; i < 240; ++i) {
    // The last argument runs from 430 to 669 over the 240 rows, so no two rows share a spectrum
    // and results stored under the wrong row would show.
    list.push_back(TableEntry<TSPTankQItem>(u"X1", 380, 780, 430.0f + static_cast<float>(i)));
    list.back()->flags = 1;
    list.back()->memo = QStringLiteral("row %1").arg(i);
  }
  const QString all = dir.filePath(QStringLiteral("all.xls"));
  ASSERT_TRUE(SaveMeasureTable(all, list, {}));
  std::vector<std::unique_ptr<TSPTankQItem>> read;
  ASSERT_TRUE(LoadTableFile(all, read));
  ASSERT_EQ(read.size(), list.size());
  // A step of 23 checks 11 rows, from 0 to 230, spread over the table, without saving and loading
  // all 240 one by one.
  for (std::size_t i = 0; i < read.size(); i += 23) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i]->memo.text(), QStringLiteral("row %1").arg(i));
    std::vector<std::unique_ptr<TSPTankQItem>> one;
    // Takes the entry out of list and leaves a null there. That works because the whole table is
    // already saved and each index is visited once.
    one.push_back(std::move(list[i]));
    const QString single = dir.filePath(QStringLiteral("one.xls"));
    ASSERT_TRUE(SaveMeasureTable(single, one, {}));
    std::vector<std::unique_ptr<TSPTankQItem>> alone;
    ASSERT_TRUE(LoadTableFile(single, alone));
    ASSERT_EQ(alone.size(), 1u);
    const ColourResult& a = *alone.front()->result;
    const ColourResult& b = *read[i]->result;
    // Exact equality is intended here. Both sides are read from text written from the same entry,
    // so rounding in the file is the same for both, and any difference would come from how the row
    // was evaluated.
    EXPECT_EQ(a.cct, b.cct);
    EXPECT_EQ(a.yxy[1], b.yxy[1]);
    EXPECT_EQ(a.ra, b.ra);
    EXPECT_EQ(a.tm30.rf, b.tm30.rf);
    EXPECT_EQ(a.peakWavelength, b.peakWavelength);
  }
}

}  // namespace
}  // namespace orva
