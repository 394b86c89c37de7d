// Tables and logs the program wrote, then damaged as spreadsheets, text editors and cut writes
// damage them: each reader loads every damaged file as it loads the file undamaged, or refuses
// the file or the row saying why; a number it loads is never another than the one written.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/files/log_table_file.h"
#include "data/files/measure_table_file.h"
#include "data/files/file_bytes.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::Cells;
using test::CrLfLines;
using test::PhysicalPoint;
using test::TableEntry;
using test::WriteBytes;

// A written table as rows of cells, the title row first.
using Grid = std::vector<std::vector<std::string>>;

// The damages below edit cells of this grid and turn it back into text with Join, so most of them
// need not search the raw bytes.
Grid Parse(const std::string& text) {
  Grid grid;
  for (const std::string& line : CrLfLines(text)) grid.push_back(Cells(line));
  return grid;
}

// As the program writes it: a TAB after every cell, CR LF after every row.
std::string Join(const Grid& grid) {
  std::string text;
  for (const auto& row : grid) {
    for (const std::string& cell : row) text += cell + '\t';
    text += "\r\n";
  }
  return text;
}

// The index counts from 0, while refusals count columns from 1, hence the + 1 where an expected
// refusal is built. The title must be present: a missing one is recorded as a failure, but the
// index returned is then one past the last title.
std::size_t ColumnOf(const Grid& grid, const std::string& title) {
  const auto at = std::find(grid[0].begin(), grid[0].end(), title);
  EXPECT_NE(at, grid[0].end()) << title;
  return static_cast<std::size_t>(at - grid[0].begin());
}

// The I-Time column's title: its unit follows the first entry.
std::size_t TimeColumn(const Grid& grid) {
  // Only the beginning of the title is compared, because the rest changes with the unit.
  const auto at = std::find_if(grid[0].begin(), grid[0].end(), [](const std::string& t) { return t.starts_with("I-Time"); });
  return static_cast<std::size_t>(at - grid[0].begin());
}

// Builds a spectrum column's title: 600 gives 600nm(mW/m^2). It must match the written titles
// exactly, since ColumnOf compares whole titles.
std::string Wavelength(int nm) { return std::to_string(nm) + "nm(mW/m^2)"; }

// A cell's number in exponent form, with every digit it had.
std::string ExponentForm(const std::string& cell) {
  char text[64];
  // One digit before the point and fourteen after it make fifteen significant digits: 0.25 becomes
  // 2.50000000000000E-01. The cell must hold a number, because stod throws on an empty cell or a
  // word.
  std::snprintf(text, sizeof text, "%.14E", std::stod(cell));
  return text;
}

// Line and column count from 1, and 0 means that the refusal names none. A case sets the remaining
// fields itself when the reader should fill them; those left alone are expected to keep their
// defaults.
ReadRefusal Refusal(ReadRefusalCode code, std::int32_t line = 0, std::size_t index = 0) {
  ReadRefusal refusal;
  refusal.code = code;
  refusal.line = line;
  refusal.column = index == 0 ? 0 : static_cast<std::int32_t>(index);
  return refusal;
}

// What a row holds once loaded.
struct RowValues {
  std::u16string model;
  std::u16string memo;
  std::int32_t integrationTime = 0;
  float percentFlicker = 0.0f;
  std::uint32_t cct = 0;
  float illuminance = 0.0f;
  float ppfd = 0.0f;
  float start = 0.0f;
  std::vector<float> spectrum;  // physical, one per nanometre
};

// Copies the compared values out of either kind of entry, so the rows outlive the list they were
// loaded into and one comparison serves all the readers.
template <class Entry>
RowValues ValuesOf(const Entry& entry) {
  const ColourResult& r = *entry.result;
  // The initialisers follow the order of the fields in RowValues, so a field added or moved there
  // must be added or moved here too. The spectrum starts empty and is filled below.
  RowValues values{entry.model.text().toStdU16String(), entry.memo.text().toStdU16String(), r.integrationTime,
                   r.percentFlicker, r.cct, r.illuminance, r.ppfd, r.mainSpectrum->start, {}};
  for (int i = 0; i < r.mainSpectrum->count; ++i) values.spectrum.push_back(PhysicalPoint(r, i));
  return values;
}

// The damaged file and what loading it gives: the rows of the undamaged file, less a refused
// one, each with the changes the damage makes; or the file refused.
struct Damaged {
  // With neither refusal set, the file must load whole and without any refusal.
  std::string text;
  std::optional<ReadRefusal> fileRefused;
  std::optional<ReadRefusal> rowRefused;  // its line names the row: line 2 is row 0
  // Receives all the undamaged rows, before a refused one is taken out, so its indices are those
  // of the written file.
  std::function<void(std::vector<RowValues>&)> change;
  // How far the loaded numbers may lie from the changed rows', relative: the spectrum and, since
  // it is evaluated again, the quantities; CCT in kelvin.
  float spectrumMoves = 0.0f;
  float quantitiesMove = 0.0f;
  double cctMoves = 0.0;
};

// The allowances stay at 0, so unless a case raises them the loaded numbers must equal the
// undamaged ones exactly.
Damaged Loads(std::string text, std::function<void(std::vector<RowValues>&)> change = {}) {
  Damaged damaged;
  damaged.text = std::move(text);
  damaged.change = std::move(change);
  return damaged;
}

Damaged FileRefused(std::string text, ReadRefusal why) {
  Damaged damaged = Loads(std::move(text));
  damaged.fileRefused = std::move(why);
  return damaged;
}

Damaged RowRefused(std::string text, ReadRefusal why) {
  Damaged damaged = Loads(std::move(text));
  damaged.rowRefused = std::move(why);
  return damaged;
}

// A damage written to take its Grid by value works on its own copy, so no case sees the changes of
// another.
struct DamageCase {
  const char* name;
  std::function<Damaged(const Grid& written)> damage;
};

// Row r's cell under the title (rows from 0 after the title row).
std::string& Cell(Grid& grid, int row, const std::string& title) { return grid[row + 1][ColumnOf(grid, title)]; }

const std::vector<DamageCase>& Cases() {
  static const std::vector<DamageCase> cases = {
      {"Undamaged", [](const Grid& g) { return Loads(Join(g)); }},
      {"WordInASpectrumCell",
       [](Grid g) {
         Cell(g, 1, Wavelength(600)) = "n/a";
         ReadRefusal why = Refusal(ReadRefusalCode::CellNotNumber, 3, ColumnOf(g, Wavelength(600)) + 1);
         // A refusal can name a range of wavelengths; a single bad cell gives the same value for
         // both ends.
         why.first = why.last = 600.0f;
         why.text = QStringLiteral("n/a");
         return RowRefused(Join(g), why);
       }},
      {"WordInTheIntegrationTimeCell",
       [](Grid g) {
         g[2][TimeColumn(g)] = "n/a";
         ReadRefusal why = Refusal(ReadRefusalCode::QuantityNotNumber, 3, TimeColumn(g) + 1);
         why.text = QStringLiteral("n/a");
         why.title = QString::fromStdString(g[0][TimeColumn(g)]);
         return RowRefused(Join(g), why);
       }},
      {"EmptyQuantityCell",
       [](Grid g) {
         // An empty quantity cell refuses the row, unlike an empty spectrum cell, which is filled
         // in from its neighbours in a later case.
         Cell(g, 1, "CCT(K)") = "";
         ReadRefusal why = Refusal(ReadRefusalCode::QuantityNotNumber, 3, ColumnOf(g, "CCT(K)") + 1);
         why.title = QStringLiteral("CCT(K)");
         return RowRefused(Join(g), why);
       }},
      {"WordInAFlickerCellIsNotMeasured",
       [](Grid g) {
         for (std::size_t c = 0; c < g[0].size(); ++c)
           if (g[0][c] == "Pct Flicker") g[2][c] = "N/A";
         // A word here costs only this one value: the row is kept and the percentage reads as not
         // measured, whereas a word in a spectrum or quantity cell refuses the whole row.
         return Loads(Join(g), [](std::vector<RowValues>& rows) { rows[1].percentFlicker = NotMeasured; });
       }},
      {"NumbersAsSpreadsheetsWriteThem",
       [](Grid g) {
         // Row 0: every number cell in exponent form; rows 1 and 2: blanks around the time.
         for (std::size_t c = ColumnOf(g, "Memo") + 1; c < g[1].size(); ++c)
           if (!g[1][c].empty()) g[1][c] = ExponentForm(g[1][c]);
         g[2][TimeColumn(g)] = " " + g[2][TimeColumn(g)];
         g[3][TimeColumn(g)] += " ";
         // The text routine reads a plain decimal fraction digit by digit in single precision, an
         // exponent form as a double: the two may differ in the last bits.
         Damaged damaged = Loads(Join(g));
         // About two steps of single precision, whose relative spacing is near 1.2e-7.
         damaged.spectrumMoves = 2.5e-7f;
         damaged.quantitiesMove = 1e-5f;
         damaged.cctMoves = 1.0;
         return damaged;
       }},
      {"DeletedSpectrumColumn",
       [](Grid g) {
         // With the 600 nm column gone, the 601 nm title stands in its place. The refusal names
         // the wavelength expected there, 600, and quotes the title found. It concerns the titles
         // and not a row, so its line is 0 and the whole file is refused.
         const std::size_t at = ColumnOf(g, Wavelength(600));
         for (auto& row : g) row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
         ReadRefusal why = Refusal(ReadRefusalCode::SpectrumTitles, 0, at + 1);
         why.first = why.last = 600.0f;
         why.text = QString::fromStdString(Wavelength(601));
         return FileRefused(Join(g), why);
       }},
      {"FiveNanometreColumns",
       [](Grid g) {
         const std::size_t first = ColumnOf(g, Wavelength(380));
         for (auto& row : g) {
           std::vector<std::string> kept(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(first));
           // Keeps 380, 385, 390 and so on. The first spectrum title is still right; the second,
           // at first + 1 from 0 and so first + 2 from 1, should be 381 but reads 385.
           for (std::size_t c = first; c < row.size(); c += 5) kept.push_back(row[c]);
           row = kept;
         }
         ReadRefusal why = Refusal(ReadRefusalCode::SpectrumTitles, 0, first + 2);
         why.first = why.last = 381.0f;
         why.text = QString::fromStdString(Wavelength(385));
         return FileRefused(Join(g), why);
       }},
      {"LastRowCutInACell",
       [](Grid g) {
         const std::size_t at = ColumnOf(g, Wavelength(700));
         g[3].resize(at + 1);
         // A cut number can still look like a whole one: 0.123 cut to three characters reads as
         // 0.1. Only the missing line end shows the damage, so that is the refusal expected, and
         // it names no column.
         g[3][at] = g[3][at].substr(0, 3);
         std::string text = Join(g);
         // Join has just added these three characters, and taking them off makes the file end
         // inside the number.
         text.resize(text.size() - 3);  // its TAB and line end
         return RowRefused(text, Refusal(ReadRefusalCode::NoLineEnd, 4));
       }},
      {"RowCutShort",
       [](Grid g) {
         const std::size_t at = ColumnOf(g, Wavelength(700));
         // The row keeps at + 1 cells, so the refusal's column is that of the last cell present,
         // and its limit is the number of titles.
         g[2].resize(at + 1);
         ReadRefusal why = Refusal(ReadRefusalCode::RowCells, 3, at + 1);
         why.limit = static_cast<std::int64_t>(g[0].size());
         return RowRefused(Join(g), why);
       }},
      {"CellAddedToARow",
       [](Grid g) {
         // The added cell is itself a number, so the cells pushed one column to the right could
         // pass for valid values. The count gives the damage away: the row has one cell more than
         // there are titles, and the refusal points at that first surplus column.
         g[2].insert(g[2].begin() + static_cast<std::ptrdiff_t>(ColumnOf(g, "Memo") + 1), "12");
         ReadRefusal why = Refusal(ReadRefusalCode::RowCells, 3, g[0].size() + 1);
         why.limit = static_cast<std::int64_t>(g[0].size());
         return RowRefused(Join(g), why);
       }},
      {"EmptySpectrumCellIsInterpolated",
       [](Grid g) {
         Cell(g, 1, Wavelength(600)) = "";
         Damaged damaged = Loads(Join(g));
         damaged.change = [](std::vector<RowValues>& rows) {
           std::vector<float>& s = rows[1].spectrum;
           // The spectrum holds one point per nanometre, so the distance from the start is the
           // index: 600 - 380 gives 220. The expected value is the mean of the points at 599 and
           // 601 nm.
           const auto i = static_cast<std::size_t>(600 - rows[1].start);
           s[i] = (s[i - 1] + s[i + 1]) / 2;
         };
         damaged.spectrumMoves = 1e-4f;
         // The expected quantities stay those of the undamaged row, so the allowance has to cover
         // what replacing a single point changes when they are evaluated again.
         damaged.quantitiesMove = 1e-3f;
         damaged.cctMoves = 2.0;
         return damaged;
       }},
      {"LinesOfSeparatorsAndBlanks",
       [](Grid g) {
         std::string text = Join(g);
         const std::string tabs(g[0].size(), '\t');
         // One line of TABs goes right after the title row, another to the end, followed by a line
         // of blanks. None of them may count as a row or give a refusal.
         text.insert(text.find("\r\n") + 2, tabs + "\r\n");
         return Loads(text + tabs + "\r\n   \r\n");
       }},
      {"Semicolons",
       [](const Grid& g) {
         std::string text = Join(g);
         // Another separator refuses the whole file, and the refusal quotes the separator found
         // without naming a line or column.
         std::replace(text.begin(), text.end(), '\t', ';');
         ReadRefusal why = Refusal(ReadRefusalCode::OtherSeparator);
         why.text = QStringLiteral(";");
         return FileRefused(text, why);
       }},
      {"CommasAndQuotes",
       [](const Grid& g) {
         std::string text;
         for (const auto& row : g) {
           // Every cell is quoted and followed by a comma, the last one too, so the reader has to
           // find the separator past the quotes.
           for (const std::string& cell : row) text += "\"" + cell + "\",";
           text += "\r\n";
         }
         ReadRefusal why = Refusal(ReadRefusalCode::OtherSeparator);
         why.text = QStringLiteral(",");
         return FileRefused(text, why);
       }},
      {"EveryCellQuoted",
       [](Grid g) {
         // The titles are quoted as well, so the quotes must come off before titles are matched
         // and numbers read.
         for (auto& row : g)
           for (std::string& cell : row) cell = "\"" + cell + "\"";
         return Loads(Join(g));
       }},
      {"TabSeparatedWithoutTheLastTab",
       [](const Grid& g) {
         std::string text = Join(g);
         // Searches again from the start after each removal. Where a row ends in empty cells,
         // taking one TAB away puts the one before it at the line end, so that goes too and the
         // row becomes shorter than the titles.
         for (std::size_t at; (at = text.find("\t\r\n")) != std::string::npos;) text.erase(at, 1);
         return Loads(text);
       }},
      {"ByteOrderMark", [](const Grid& g) { return Loads("\xEF\xBB\xBF" + Join(g)); }},
      {"Utf16Text",
       [](const Grid& g) {
         std::string text = "\xFF\xFE";
         // Puts a zero byte after each character, which is the two-byte form of plain ASCII text.
         // The reader refuses it with the same code as a workbook.
         for (const char c : Join(g)) text += std::string{c, '\0'};
         return FileRefused(text, Refusal(ReadRefusalCode::TableWorkbook));
       }},
      {"Workbook",
       [](const Grid&) { return FileRefused(std::string("PK\x03\x04\x14\x00", 6) + "xl/workbook.xml", Refusal(ReadRefusalCode::TableWorkbook)); }},
      {"OldWorkbook",
       [](const Grid&) { return FileRefused(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), Refusal(ReadRefusalCode::TableWorkbook)); }},
  };
  return cases;
}

// Uses EXPECT throughout, so one run reports every compared field that differs.
void ExpectSameRefusal(const ReadRefusal& got, const ReadRefusal& want) {
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.line, want.line);
  EXPECT_EQ(got.column, want.column);
  EXPECT_EQ(got.limit, want.limit);
  EXPECT_EQ(got.first, want.first);
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.title, want.title);
}

// Texts, integration time, flicker and start wavelength must match exactly whatever the damage;
// only the spectrum and the quantities evaluated from it have allowances.
void ExpectSameRow(const RowValues& got, const RowValues& want, const Damaged& damaged) {
  EXPECT_EQ(got.model, want.model);
  EXPECT_EQ(got.memo, want.memo);
  EXPECT_EQ(got.integrationTime, want.integrationTime);
  EXPECT_EQ(got.percentFlicker, want.percentFlicker);
  EXPECT_EQ(got.start, want.start);
  // Stops here on a different length, because the loop below indexes both spectra by the same i.
  ASSERT_EQ(got.spectrum.size(), want.spectrum.size());
  for (std::size_t i = 0; i < got.spectrum.size(); ++i)
    EXPECT_NEAR(got.spectrum[i], want.spectrum[i], damaged.spectrumMoves * want.spectrum[i]) << i;
  // The CCT allowance is absolute, in kelvin; those for illuminance and PPFD are fractions of the
  // expected value.
  EXPECT_NEAR(got.cct, want.cct, damaged.cctMoves);
  EXPECT_NEAR(got.illuminance, want.illuminance, damaged.quantitiesMove * want.illuminance);
  EXPECT_NEAR(got.ppfd, want.ppfd, damaged.quantitiesMove * want.ppfd);
}

// A reader: the rows it loads from the file at path, or none when it refuses the file; the
// refusals it gives.
using Reader = std::function<std::optional<std::vector<RowValues>>(const QString&, std::vector<ReadRefusal>&)>;

// One damaged file against the undamaged file's rows.
void ExpectLoadsRightOrIsRefused(const Damaged& damaged, const std::vector<RowValues>& undamaged, const QString& path,
                                 const Reader& read) {
  ASSERT_TRUE(WriteBytes(path, damaged.text));
  std::vector<ReadRefusal> refused;
  const std::optional<std::vector<RowValues>> rows = read(path, refused);
  // A refused file must give no rows and exactly one refusal, and there is then nothing left to
  // compare.
  if (damaged.fileRefused) {
    EXPECT_FALSE(rows.has_value());
    ASSERT_EQ(refused.size(), 1u);
    ExpectSameRefusal(refused[0], *damaged.fileRefused);
    return;
  }
  ASSERT_TRUE(rows.has_value());
  std::vector<RowValues> expected = undamaged;
  // The change comes before the erasure below; the other way round, its row indices would point at
  // the wrong rows.
  if (damaged.change) damaged.change(expected);
  if (damaged.rowRefused) {
    ASSERT_EQ(refused.size(), 1u);
    ExpectSameRefusal(refused[0], *damaged.rowRefused);
    expected.erase(expected.begin() + (damaged.rowRefused->line - 2));
  } else {
    EXPECT_TRUE(refused.empty()) << refused.size();
  }
  // Also guards the loop below, which takes both lists to be equally long.
  ASSERT_EQ(rows->size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE(r);
    ExpectSameRow((*rows)[r], expected[r], damaged);
  }
}

void ExpectEveryDamageLoadsRightOrIsRefused(const std::string& written, const Reader& read) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("damaged.xls"));
  ASSERT_TRUE(WriteBytes(path, written));
  std::vector<ReadRefusal> none;
  // The baseline comes from the reader under test and not from the entries in memory, so digits
  // lost in writing do not show up as damage.
  const std::optional<std::vector<RowValues>> undamaged = read(path, none);
  ASSERT_TRUE(undamaged && none.empty());
  // The damages reach as far as g[3], the third row after the titles, so fewer rows would put them
  // out of range.
  ASSERT_EQ(undamaged->size(), 3u);
  const Grid grid = Parse(written);
  for (const DamageCase& damage : Cases()) {
    SCOPED_TRACE(damage.name);
    // Each damage starts from the same undamaged grid, and its text overwrites the file of the
    // case before.
    ExpectLoadsRightOrIsRefused(damage.damage(grid), *undamaged, path, read);
  }
}

// Three meters' rows, each its own light; with two flicker columns in the measurement table.
template <class Entry>
std::vector<std::unique_ptr<Entry>> WrittenRows() {
  std::vector<std::unique_ptr<Entry>> list;
  const char16_t* memos[] = {u"one", u"two", u"three"};
  for (int i = 0; i < 3; ++i) {
    // The last argument is 500, 560 and 620 for the three rows. With their different memos as
    // well, a row that is lost, doubled or out of order cannot pass for another.
    list.push_back(TableEntry<Entry>(u"TZ840C", 380, 780, 500.0f + 60.0f * static_cast<float>(i)));
    list.back()->memo = memos[i];
  }
  return list;
}

template <class Entry>
std::optional<std::vector<RowValues>> Values(bool read, const std::vector<std::unique_ptr<Entry>>& list) {
  // A failed read gives no rows at all, even if the list was partly filled before the reader gave
  // up; an empty vector would mean a file that loaded with no rows.
  if (!read) return std::nullopt;
  std::vector<RowValues> rows;
  for (const auto& entry : list) rows.push_back(ValuesOf(*entry));
  return rows;
}

TEST(DamagedTables, TheMeasurementTableReaderLoadsThemRightOrSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("written.xls"));
  auto written = WrittenRows<TSPTankQItem>();
  for (auto& entry : written) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(path, written, {}));
  ExpectEveryDamageLoadsRightOrIsRefused(*ReadFileBytes(path), [](const QString& file, std::vector<ReadRefusal>& refused) {
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    // The load stands in the argument list, but Values takes the list by reference and looks at it
    // only in its body, so it sees the list after loading whichever argument is evaluated first.
    return Values(LoadTableFile(file, list, &refused), list);
  });
}

// The variant table the comparison load reads: its title row begins with an empty title, whose
// cells are row numbers.
TEST(DamagedTables, TheComparisonTableReaderLoadsThemRightOrSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("written.xls"));
  auto written = WrittenRows<TSPTankQItem>();
  for (auto& entry : written) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(path, written, {}));
  Grid grid = Parse(*ReadFileBytes(path));
  // The new first column moves every other one to the right by one. The damages find their columns
  // by title in this same grid, so the expected refusals move along with them.
  for (std::size_t row = 0; row < grid.size(); ++row) grid[row].insert(grid[row].begin(), row == 0 ? "" : std::to_string(row));
  ExpectEveryDamageLoadsRightOrIsRefused(Join(grid), [](const QString& file, std::vector<ReadRefusal>& refused) {
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    return Values(LoadTableFileNoUv(file, list, &refused), list);
  });
}

// The log takes the same damages as the measurement table.
TEST(DamagedTables, TheLogReaderLoadsThemRightOrSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("written.xls"));
  ASSERT_TRUE(CreateLogFile(path, WrittenRows<TLogTankQItem>(), 1, {}));
  ExpectEveryDamageLoadsRightOrIsRefused(*ReadFileBytes(path), [](const QString& file, std::vector<ReadRefusal>& refused) {
    std::vector<std::unique_ptr<TLogTankQItem>> list;
    // Any status other than kLogTableRead counts as a refused file.
    return Values(LoadLogTableFile(file, list, &refused) == kLogTableRead, list);
  });
}

}  // namespace
}  // namespace orva
