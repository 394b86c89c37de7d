// A single-measurement file the program wrote, the spectrum value file and the spectrum text file
// made of its spectrum, each then touched by a spreadsheet, a text editor or a hand: every file
// loads with the values written or is refused saying why, never with other numbers. One list of
// damages, one table per reader.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/files/data_file_text.h"
#include "data/files/file_bytes.h"
#include "data/files/measure_file.h"
#include "data/files/reading_routines.h"
#include "data/files/spectrum_value_file.h"
#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/qstring_printing.h"

namespace orva::spectrum_damage {
namespace {

using test::CrLfLines;
using test::WriteBytes;

// The file the program writes for a smooth light measured by a meter that measures flicker.
std::string WrittenMeasureFile() {
  // The curve is 40 high, centred on 560 nm and raised by 3, so the 401 values from 380 to 780 nm
  // stay above zero and the largest, 43, lies at 560. The damage cases find lines of the finished
  // file by key, such as I-Time(us), Pct Flicker and 500nm, so a change to the fields set here can
  // leave a case with no line to damage.
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  const auto light = std::make_unique<ImportTable>();
  light->count = 401;
  for (int i = 0; i < 401; ++i) {
    const float w = 380.0f + static_cast<float>(i);
    light->wavelengths[i] = w;
    light->values[i] = 40.0f * std::exp(-std::pow((w - 560.0f) / 90.0f, 2.0f)) + 3.0f;
  }
  RecomputeFromSource(*entry->result, *light, 0, 380, 780);
  entry->result->integrationTime = 1234;
  entry->result->microsecondExposure = 1;
  entry->result->percentFlicker = 12.5f;
  entry->result->flickerIndex = 0.0625f;
  entry->model = u"TZ840A";
  entry->serial = u"AB12";
  entry->timeText = u"2024/01/02_10:11:12";
  entry->memo = u"lamp 3";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.xls"));
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns a string. The file is read back before dir goes out of scope, which deletes the
  // folder; a failed read gives an empty text.
  EXPECT_TRUE(SaveMeasureFile(path, *entry, {}));
  return ReadFileBytes(path).value_or("");
}

// The lists of cases call this for their expected line numbers while gtest builds them, before a
// test runs, and the cases call it again for the text to damage. The static makes the file once,
// on first use, so both see the same lines.
const std::string& Written() {
  static const std::string text = WrittenMeasureFile();
  return text;
}

// The last line gets its line end too. Without it a rebuilt text would be refused as cut short,
// whatever damage the case meant to show.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Empty cells are kept, so n tabs give n + 1 cells: a key followed by a tab gives the key and an
// empty cell, and an empty line gives one empty cell. The result is never empty, which lets
// callers take the first or last cell unchecked. TabRow is the inverse.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t begin = 0;
  for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
    cells.push_back(line.substr(begin, tab - begin));
  cells.push_back(line.substr(begin));
  return cells;
}

std::string TabRow(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line;
}

// The spectrum lines of the written file: a spectrum value file.
std::string ValueFile() {
  std::vector<std::string> lines;
  for (const std::string& line : CrLfLines(Written()))
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') lines.push_back(line);
  return Joined(lines);
}

// The same spectrum as a spectrum text file: a header of wavelengths, a line of values.
std::string ImportFile() {
  // The header line begins with a tab, so its first cell is empty and stands above the label
  // Spectrum; the wavelengths start in column 2. A title is cut before its bracket, 380nm(mW/m^2)
  // becoming 380nm. The nm must stay, since a bare 400 is refused as a title.
  std::string header;
  std::string values = "Spectrum";
  for (const std::string& line : CrLfLines(ValueFile())) {
    const std::vector<std::string> cells = Cells(line);
    header += "\t" + cells[0].substr(0, cells[0].find('('));
    values += "\t" + cells[1];
  }
  return header + "\r\n" + values + "\r\n";
}

// The lines through change.
std::string EachLine(const std::string& text, const std::function<std::string(const std::string&)>& change) {
  std::vector<std::string> lines = CrLfLines(text);
  for (std::string& line : lines) line = change(line);
  return Joined(lines);
}

// The line that begins with prefix through change.
std::string LineStarting(const std::string& text, const std::string& prefix,
                         const std::function<std::string(const std::string&)>& change) {
  // Changes all lines with the prefix, not just the first: the prefix 3 takes the spectrum lines
  // from 380 to 399 nm. If no line has the prefix, the text comes back undamaged and nothing
  // reports it, so a prefix has to match the written key exactly.
  return EachLine(text,
                  [&](const std::string& line) { return line.starts_with(prefix) ? change(line) : line; });
}

// The cell of the line beginning with prefix at a column (from 1) set to cell.
std::string WithCell(const std::string& text, const std::string& prefix, std::size_t column,
                     const std::string& cell) {
  // A row with fewer cells is filled up with empty ones first, so that the assignment stays within
  // the vector. A cell that itself holds a tab adds a column to the row.
  return LineStarting(text, prefix, [&](const std::string& line) {
    std::vector<std::string> cells = Cells(line);
    cells.resize(std::max(cells.size(), column));
    cells[column - 1] = cell;
    return TabRow(cells);
  });
}

std::string Replaced(const std::string& text, char from, const std::string& to) {
  std::string out;
  for (const char c : text) out += c == from ? to : std::string(1, c);
  return out;
}

// The number is the count of lines that stay ahead of the new one: 0 puts it first. LineOf counts
// from 1, so passing its result puts the new line directly after the line it found.
std::string Inserted(const std::string& text, std::size_t line, const std::string& inserted) {
  std::vector<std::string> lines = CrLfLines(text);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), inserted);
  return Joined(lines);
}

// Every cell quoted, as a spreadsheet exports text cells when told to.
std::string QuotedLine(const std::string& line) {
  std::vector<std::string> cells = Cells(line);
  for (std::string& cell : cells)
    if (!cell.empty()) cell = "\"" + cell + "\"";
  return TabRow(cells);
}

// Cut inside the last number of the file, as a failed write leaves it.
std::string CutShort(const std::string& text) { return text.substr(0, text.size() - 5); }

std::string Utf16(const std::string& text) {
  const QString wide = QString::fromStdString(text);
  // The bytes FF FE announce little-endian order, and the units are copied as they lie in memory,
  // so the two agree on a little-endian machine. The size counts 16-bit units, hence the factor of
  // 2 for bytes.
  return std::string("\xFF\xFE") +
         std::string(reinterpret_cast<const char*>(wide.utf16()), static_cast<std::size_t>(wide.size()) * 2);
}

// The line number of the first line that begins with prefix.
std::int32_t LineOf(const std::string& text, const std::string& prefix) {
  // Counts from 1 as the refusals do. The 0 for a prefix not found equals the line of a refusal
  // that names no line.
  const std::vector<std::string> lines = CrLfLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(prefix)) return static_cast<std::int32_t>(i + 1);
  return 0;
}

// The first five fields are compared with those of the reader's refusal, and the last three apply
// only to files that load. Lines and columns count from 1, with 0 for a refusal that names none.
// In interpolatedAt, 0 means no wavelength, as the spectrum starts at 380 nm.
struct Expected {
  ReadRefusalCode code = ReadRefusalCode::None;  // None: loads with the values written
  std::int32_t line = 0;
  std::int32_t column = 0;
  float first = 0.0f;
  QString text;
  bool flickerNotMeasured = false;  // loads, with percent flicker not measured
  bool flickerIndexNotMeasured = false;
  float interpolatedAt = 0.0f;  // loads, with this wavelength's value between its neighbours'
};

// The damaged text is made by a function, so the work is done inside the running test. The
// expected result is a plain value and is worked out when the list is built.
struct DamagedCase {
  const char* name;
  std::function<std::string()> bytes;
  Expected expected;
};

std::string CaseName(const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; }

Expected Loads() { return {}; }
Expected Refused(ReadRefusalCode code, std::int32_t line = 0, QString text = {}) {
  Expected expected;
  expected.code = code;
  expected.line = line;
  expected.text = std::move(text);
  return expected;
}
// For a refused value cell, first is the wavelength of its column, such as 400 for the cell under
// 400nm. A refused title has no wavelength to give and expects 0.
Expected RefusedCell(ReadRefusalCode code, std::int32_t line, std::int32_t column, float first,
                     QString text = {}) {
  Expected expected = Refused(code, line, std::move(text));
  expected.column = column;
  expected.first = first;
  return expected;
}

// All fields are compared, so one left at its default also checks that the reader did not fill it
// in.
void ExpectRefusal(const ReadRefusal& why, const Expected& expected) {
  EXPECT_EQ(why.code, expected.code);
  EXPECT_EQ(why.line, expected.line);
  EXPECT_EQ(why.column, expected.column);
  EXPECT_EQ(why.first, expected.first);
  EXPECT_EQ(why.text, expected.text);
}

// The loaded spectrum against the clean one, point by point.
void ExpectSameSpectrum(const ColourResult& loaded, const ColourResult& clean, float interpolatedAt) {
  // The counts are asserted first because the loop reads both records up to a.count. Values are
  // compared exactly and not nearly: the damaged text carries the same digits as the clean one, so
  // both must parse to the same floats.
  const SpectrumRecord& a = *loaded.mainSpectrum;
  const SpectrumRecord& b = *clean.mainSpectrum;
  ASSERT_EQ(a.count, b.count);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(loaded.peakValue, clean.peakValue);
  for (int i = 0; i < a.count; ++i) {
    const float nm = a.start + static_cast<float>(i);
    // The expected value is the mean of the clean neighbours, so the wavelength must lie inside
    // the range and not at either end. It must not be the peak either, since the peak value is
    // compared above: 600 nm meets both, with the peak at 560.
    if (nm == interpolatedAt) {
      EXPECT_FLOAT_EQ(a.values[i], (b.values[i - 1] + b.values[i + 1]) / 2.0f) << nm;
      continue;
    }
    ASSERT_EQ(a.values[i], b.values[i]) << nm;
  }
}

const std::string kPeakKey = "LambdaPValue(mW/m^2)\t";
const std::string k500 = "500nm(mW/m^2)\t";

// ---- The single-measurement file

class DamagedMeasureFile : public testing::TestWithParam<DamagedCase> {};

// Reading has two stages, bytes to text and text to entry. A refusal from the first is returned as
// it is, and the second then never runs on a text that was not read.
ReadRefusal ReadMeasure(const QString& path, TSPTankQItem& entry) {
  const DataFileText read = ReadDataFileText(path);
  return read.refusal.refused() ? read.refusal : ReadMeasureFileText(read.text, entry, 0);
}

// The clean file goes through the same reader, and the damaged one is compared with that result
// and not with the numbers set in WrittenMeasureFile. Rounding done when the file was written is
// therefore the same on both sides and the comparison can be exact. The damaged file gets an entry
// of its own, so no value can carry over from the clean one.
TEST_P(DamagedMeasureFile, LoadsAsWrittenOrIsRefusedSayingWhy) {
  QTemporaryDir dir;
  const QString clean = dir.filePath(QStringLiteral("clean.xls"));
  ASSERT_TRUE(WriteBytes(clean, Written()));
  std::unique_ptr<TSPTankQItem> written = NewQueueEntry<TSPTankQItem>();
  ASSERT_FALSE(ReadMeasure(clean, *written).refused());

  const QString path = dir.filePath(QStringLiteral("damaged.xls"));
  ASSERT_TRUE(WriteBytes(path, GetParam().bytes()));
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  const ReadRefusal why = ReadMeasure(path, *entry);
  const Expected& expected = GetParam().expected;
  if (expected.code != ReadRefusalCode::None) return ExpectRefusal(why, expected);
  ASSERT_FALSE(why.refused()) << static_cast<int>(why.code) << " line " << why.line;
  ExpectSameSpectrum(*entry->result, *written->result, expected.interpolatedAt);
  EXPECT_EQ(entry->model.text(), written->model.text());
  EXPECT_EQ(entry->memo.text(), written->memo.text());
  EXPECT_EQ(entry->result->integrationTime, written->result->integrationTime);
  EXPECT_EQ(entry->result->microsecondExposure, written->result->microsecondExposure);
  EXPECT_EQ(entry->result->percentFlicker,
            expected.flickerNotMeasured ? NotMeasured : written->result->percentFlicker);
  EXPECT_EQ(entry->result->flickerIndex,
            expected.flickerIndexNotMeasured ? NotMeasured : written->result->flickerIndex);
  EXPECT_EQ(entry->result->cct, written->result->cct);
}

Expected FlickerNotMeasured() {
  Expected expected;
  expected.flickerNotMeasured = true;
  return expected;
}

// A bad cell for the time, the peak or a spectrum point refuses the file with its line, while a
// bad flicker or Gallilux cell does not. RowCutShort takes five bytes off the end: the two of the
// line end and three characters of the last value. What remains can still look like a number, so
// it is the missing line end that must refuse the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMeasureFile,
    testing::Values(
        DamagedCase{"SpectrumCellNotANumber", [] { return WithCell(Written(), k500, 2, "n/a"); },
                    Refused(ReadRefusalCode::NotPoint, LineOf(Written(), k500),
                            QStringLiteral("500nm(mW/m^2)\tn/a"))},
        DamagedCase{"PeakNotANumber", [] { return WithCell(Written(), kPeakKey, 2, "1.234,5"); },
                    Refused(ReadRefusalCode::HeaderNotNumber, LineOf(Written(), kPeakKey),
                            QStringLiteral("LambdaPValue(mW/m^2)\t1.234,5"))},
        DamagedCase{"TimeNotANumber", [] { return WithCell(Written(), "I-Time(us)\t", 2, "n/a"); },
                    Refused(ReadRefusalCode::HeaderNotNumber, LineOf(Written(), "I-Time(us)\t"),
                            QStringLiteral("I-Time(us)\tn/a"))},
        // A quantity a meter may not measure reads as not measured; the file loads.
        DamagedCase{"FlickerNotANumber", [] { return WithCell(Written(), "Pct Flicker\t", 2, "22,4%"); },
                    FlickerNotMeasured()},
        DamagedCase{"FlickerAliasWithPercent",
                    [] {
                      // The key Flicker feeds the same field as Pct Flicker. The percent sign
                      // keeps 12.5% from being a plain number, and this one line is enough to
                      // leave the field not measured although the file also has a good Pct Flicker
                      // line.
                      return Inserted(Written(), static_cast<std::size_t>(LineOf(Written(), "Gallilux\t")),
                                      "Flicker\t12.5%");
                    },
                    FlickerNotMeasured()},
        DamagedCase{"FlickerIndexAWord", [] { return WithCell(Written(), "Flicker Idx\t", 2, "n/a"); },
                    [] {
                      Expected expected;
                      expected.flickerIndexNotMeasured = true;
                      return expected;
                    }()},
        DamagedCase{"GalliluxADash", [] { return WithCell(Written(), "Gallilux\t", 2, "-"); }, Loads()},
        // A deleted column: the values, or the keys.
        DamagedCase{
            "DeletedValueColumn",
            [] { return EachLine(Written(), [](const std::string& line) { return Cells(line)[0]; }); },
            Refused(ReadRefusalCode::HeaderNotNumber, LineOf(Written(), kPeakKey),
                    QStringLiteral("LambdaPValue(mW/m^2)"))},
        DamagedCase{
            "DeletedKeyColumn",
            [] { return EachLine(Written(), [](const std::string& line) { return Cells(line).back(); }); },
            Refused(ReadRefusalCode::NotMeasureFile)},
        DamagedCase{"RowCutShort", [] { return CutShort(Written()); },
                    Refused(ReadRefusalCode::NoLineEnd, LineOf(Written(), "780nm"))},
        DamagedCase{
            "EmptySpectrumCell", [] { return WithCell(Written(), k500, 2, ""); },
            Refused(ReadRefusalCode::NotPoint, LineOf(Written(), k500), QStringLiteral("500nm(mW/m^2)\t"))},
        DamagedCase{"EmptyPeakCell", [] { return WithCell(Written(), kPeakKey, 2, ""); },
                    Refused(ReadRefusalCode::HeaderNotNumber, LineOf(Written(), kPeakKey),
                            QStringLiteral("LambdaPValue(mW/m^2)\t"))},
        DamagedCase{"EmptyFlickerCell", [] { return WithCell(Written(), "Pct Flicker\t", 2, ""); },
                    FlickerNotMeasured()},
        DamagedCase{"LinesOfSeparators",
                    [] {
                      // The inner insertion runs first, while the line number found in the
                      // undamaged text still holds. Were the line near the top added first, the
                      // 500 nm line would have moved down by one.
                      return Inserted(
                          Inserted(Written(), static_cast<std::size_t>(LineOf(Written(), k500)), "\t\t\t"), 2,
                          "\t");
                    },
                    Loads()},
        DamagedCase{"EmptyCellsAfterEveryLine",
                    [] { return EachLine(Written(), [](const std::string& line) { return line + "\t\t"; }); },
                    Loads()},
        DamagedCase{"OtherSeparatorSemicolon", [] { return Replaced(Written(), '\t', ";"); },
                    Refused(ReadRefusalCode::CellSeparator, 2, QStringLiteral(";"))},
        DamagedCase{"OtherSeparatorComma", [] { return Replaced(Written(), '\t', ","); },
                    Refused(ReadRefusalCode::CellSeparator, 2, QStringLiteral(","))},
        DamagedCase{
            "SpectrumWithSemicolons",
            [] {
              return LineStarting(Written(), "3",
                                  [](const std::string& line) { return Replaced(line, '\t', ";"); });
            },
            Refused(ReadRefusalCode::CellSeparator, LineOf(Written(), "380nm"), QStringLiteral(";"))},
        DamagedCase{"QuotedCells", [] { return EachLine(Written(), QuotedLine); }, Loads()},
        DamagedCase{"QuotedCommaSeparated",
                    [] {
                      return EachLine(Written(), [](const std::string& line) {
                        return Replaced(QuotedLine(line), '\t', ",");
                      });
                    },
                    Refused(ReadRefusalCode::CellSeparator, 2, QStringLiteral(","))},
        DamagedCase{"Utf8ByteOrderMark", [] { return "\xEF\xBB\xBF" + Written(); }, Loads()},
        DamagedCase{"Utf16WithItsMark", [] { return Utf16(Written()); }, Loads()}),
    CaseName);

// ---- The spectrum value file

class DamagedSpectrumValueFile : public testing::TestWithParam<DamagedCase> {};

ReadRefusal ReadValues(const QString& path, ColourResult& result) {
  const DataFileText read = ReadDataFileText(path);
  return read.refusal.refused() ? read.refusal : ReadSpectrumValueText(read.text, result, 0, 1);
}

TEST_P(DamagedSpectrumValueFile, LoadsAsWrittenOrIsRefusedSayingWhy) {
  QTemporaryDir dir;
  const QString clean = dir.filePath(QStringLiteral("clean.txt"));
  ASSERT_TRUE(WriteBytes(clean, ValueFile()));
  std::unique_ptr<ColourResult> written = ColourResultCreate();
  ASSERT_FALSE(ReadValues(clean, *written).refused());

  const QString path = dir.filePath(QStringLiteral("damaged.txt"));
  ASSERT_TRUE(WriteBytes(path, GetParam().bytes()));
  std::unique_ptr<ColourResult> result = ColourResultCreate();
  const ReadRefusal why = ReadValues(path, *result);
  const Expected& expected = GetParam().expected;
  if (expected.code != ReadRefusalCode::None) return ExpectRefusal(why, expected);
  ASSERT_FALSE(why.refused()) << static_cast<int>(why.code) << " line " << why.line;
  ExpectSameSpectrum(*result, *written, expected.interpolatedAt);
}

constexpr std::int32_t ValueLineOf(int nm) { return nm - 380 + 1; }

std::string CommaSeparated(const std::string& line) { return Replaced(line, '\t', ","); }

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSpectrumValueFile,
    testing::Values(
        DamagedCase{
            "CellNotANumber", [] { return WithCell(ValueFile(), k500, 2, "n/a"); },
            Refused(ReadRefusalCode::NotPoint, ValueLineOf(500), QStringLiteral("500nm(mW/m^2)\tn/a"))},
        DamagedCase{
            "DeletedValueColumn",
            [] { return EachLine(ValueFile(), [](const std::string& line) { return Cells(line)[0]; }); },
            Refused(ReadRefusalCode::NoPoint)},
        DamagedCase{"DeletedValueColumnKeepingItsTab",
                    [] {
                      return EachLine(ValueFile(),
                                      [](const std::string& line) { return Cells(line)[0] + "\t"; });
                    },
                    Refused(ReadRefusalCode::NotPoint, 1, QStringLiteral("380nm(mW/m^2)\t"))},
        DamagedCase{"RowCutShort", [] { return CutShort(ValueFile()); },
                    Refused(ReadRefusalCode::NoLineEnd, ValueLineOf(780))},
        DamagedCase{"EmptyCell", [] { return WithCell(ValueFile(), k500, 2, ""); },
                    Refused(ReadRefusalCode::NotPoint, ValueLineOf(500), QStringLiteral("500nm(mW/m^2)\t"))},
        DamagedCase{
            "EmptyCellAndEmptyCellsAfterIt",
            [] {
              // Empty cells after a value are ignored, but here the value is the empty cell. The
              // line must be refused and not shortened to a bare wavelength, and the refusal
              // quotes it with both tabs.
              return LineStarting(ValueFile(), k500,
                                  [](const std::string& line) { return Cells(line)[0] + "\t\t"; });
            },
            Refused(ReadRefusalCode::NotPoint, ValueLineOf(500), QStringLiteral("500nm(mW/m^2)\t\t"))},
        DamagedCase{"LinesOfSeparators",
                    [] { return Inserted(Inserted(ValueFile(), 200, "\t\t\t"), 0, ",,,"); }, Loads()},
        DamagedCase{"TabAtEveryLineEnd",
                    [] { return EachLine(ValueFile(), [](const std::string& line) { return line + "\t"; }); },
                    Loads()},
        DamagedCase{
            "EmptyColumnsAfterTheValue",
            [] { return EachLine(ValueFile(), [](const std::string& line) { return line + "\t\t\t"; }); },
            Loads()},
        DamagedCase{"OtherSeparatorSemicolon", [] { return Replaced(ValueFile(), '\t', ";"); },
                    Refused(ReadRefusalCode::CellSeparator, 1, QStringLiteral(";"))},
        DamagedCase{"SemicolonsAndDecimalCommas",
                    [] { return Replaced(Replaced(ValueFile(), '.', ","), '\t', ";"); },
                    Refused(ReadRefusalCode::CellSeparator, 1, QStringLiteral(";"))},
        DamagedCase{"CommaSeparated", [] { return EachLine(ValueFile(), CommaSeparated); }, Loads()},
        DamagedCase{"CommaSeparatedWithATrailingComma",
                    [] {
                      return EachLine(ValueFile(),
                                      [](const std::string& line) { return CommaSeparated(line) + ","; });
                    },
                    Loads()},
        DamagedCase{"QuotedCommaSeparated",
                    [] {
                      return EachLine(ValueFile(), [](const std::string& line) {
                        return CommaSeparated(QuotedLine(line));
                      });
                    },
                    Loads()},
        DamagedCase{"QuotedDecimalCommas",
                    [] {
                      // Gives lines of the form 380nm(mW/m^2),"3,7": the comma outside the quotes
                      // separates the cells and the one inside is a decimal comma. Dropping the
                      // quotes before splitting would leave two commas that cannot be told apart.
                      return EachLine(ValueFile(), [](const std::string& line) {
                        std::vector<std::string> cells = Cells(line);
                        return cells[0] + ",\"" + Replaced(cells[1], '.', ",") + "\"";
                      });
                    },
                    Loads()},
        DamagedCase{"QuotedTabSeparated", [] { return EachLine(ValueFile(), QuotedLine); }, Loads()},
        DamagedCase{"Utf8ByteOrderMark", [] { return "\xEF\xBB\xBF" + ValueFile(); }, Loads()},
        DamagedCase{"Utf16WithItsMark", [] { return Utf16(ValueFile()); }, Loads()}),
    CaseName);

// ---- The spectrum text file, through the queue the view imports it with

class DamagedSpectrumTextFile : public testing::TestWithParam<DamagedCase> {};

// Column 1 holds the label, so 380 nm is in column 2, 400 nm in 22 and 780 nm in 402. The argument
// 781 gives 403, the first column past the last title.
constexpr std::int32_t ImportColumnOf(int nm) { return nm - 380 + 2; }

// The cell of the value line (2) or header (1) of a wavelength.
std::string WithImportCell(int line, int nm, const std::string& cell) {
  std::vector<std::string> lines = CrLfLines(ImportFile());
  std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(line - 1)]);
  cells[static_cast<std::size_t>(ImportColumnOf(nm) - 1)] = cell;
  lines[static_cast<std::size_t>(line - 1)] = TabRow(cells);
  return Joined(lines);
}

// With header set the column goes from both lines, and titles and values still agree. Without it
// only the value line loses a cell: later values move one column to the left, and the title 780nm
// is left with no value. Erasing the cell before joining takes its tab away too.
std::string WithoutImportColumn(int nm, bool header) {
  std::vector<std::string> lines = CrLfLines(ImportFile());
  for (std::size_t line = header ? 0 : 1; line < 2; ++line) {
    std::vector<std::string> cells = Cells(lines[line]);
    cells.erase(cells.begin() + ImportColumnOf(nm) - 1);
    lines[line] = TabRow(cells);
  }
  return Joined(lines);
}

// Both files go into one queue, and the pointer to the clean item is still used after the second
// one is added, so the queue must keep an item where it is when it grows. A refused file gives a
// null pointer, with the reason in why.
TEST_P(DamagedSpectrumTextFile, LoadsAsWrittenOrIsRefusedSayingWhy) {
  QTemporaryDir dir;
  TSPTankQMgr queue;
  const QString clean = dir.filePath(QStringLiteral("clean.txt"));
  ASSERT_TRUE(WriteBytes(clean, ImportFile()));
  const TSPTankQItem* written = queue.AddSpectrumTextFile(clean, 1);
  ASSERT_NE(written, nullptr);

  const QString path = dir.filePath(QStringLiteral("damaged.txt"));
  ASSERT_TRUE(WriteBytes(path, GetParam().bytes()));
  ReadRefusal why;
  const TSPTankQItem* entry = queue.AddSpectrumTextFile(path, 1, &why);
  const Expected& expected = GetParam().expected;
  if (expected.code != ReadRefusalCode::None) {
    EXPECT_EQ(entry, nullptr);
    return ExpectRefusal(why, expected);
  }
  ASSERT_NE(entry, nullptr) << static_cast<int>(why.code) << " line " << why.line << " column " << why.column;
  ExpectSameSpectrum(*entry->result, *written->result, expected.interpolatedAt);
}

// Values are matched to titles by position, so a value line shorter or longer than the titles is
// refused instead of being read shifted. The line after the titles is taken as the values even
// when it holds only tabs, which is why such a line refuses the file between the two but does no
// harm after them. Commas between cells are refused here, though the value file accepts them.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSpectrumTextFile,
    testing::Values(
        DamagedCase{"CellNotANumber", [] { return WithImportCell(2, 400, "n/a"); },
                    RefusedCell(ReadRefusalCode::CellNotNumber, 2, ImportColumnOf(400), 400.0f,
                                QStringLiteral("n/a"))},
        DamagedCase{"HeaderCellNotAWavelength", [] { return WithImportCell(1, 400, "400"); },
                    RefusedCell(ReadRefusalCode::BadWavelengthTitle, 1, ImportColumnOf(400), 0.0f,
                                QStringLiteral("400"))},
        // Each value stays at the wavelength its title names; the gap is bridged as any coarser
        // grid is.
        DamagedCase{"DeletedColumn", [] { return WithoutImportColumn(600, true); },
                    [] {
                      Expected expected;
                      expected.interpolatedAt = 600.0f;
                      return expected;
                    }()},
        DamagedCase{"DeletedValueCell", [] { return WithoutImportColumn(600, false); },
                    RefusedCell(ReadRefusalCode::CellEmpty, 2, ImportColumnOf(780), 780.0f)},
        DamagedCase{"InsertedValueCell", [] { return WithImportCell(2, 600, "1\t2"); },
                    [] {
                      // The cell set to 1, tab, 2 counts as two, so the row has 403 columns under
                      // 402 titles. The refusal names the first column without a title and leaves
                      // the wavelength and text at their defaults.
                      Expected expected = Refused(ReadRefusalCode::RowLong, 2);
                      expected.column = ImportColumnOf(781);
                      return expected;
                    }()},
        DamagedCase{"RowCutShort", [] { return CutShort(ImportFile()); },
                    Refused(ReadRefusalCode::NoLineEnd, 2)},
        DamagedCase{"EmptyCell", [] { return WithImportCell(2, 500, ""); },
                    RefusedCell(ReadRefusalCode::CellEmpty, 2, ImportColumnOf(500), 500.0f)},
        DamagedCase{"LineOfSeparatorsAfterTheValues", [] { return ImportFile() + "\t\t\t\r\n"; }, Loads()},
        DamagedCase{"LineOfSeparatorsBetweenTheLines", [] { return Inserted(ImportFile(), 1, "\t\t\t"); },
                    RefusedCell(ReadRefusalCode::CellEmpty, 2, ImportColumnOf(380), 380.0f)},
        DamagedCase{
            "TabAtEveryLineEnd",
            [] { return EachLine(ImportFile(), [](const std::string& line) { return line + "\t"; }); },
            Loads()},
        DamagedCase{
            "EmptyColumnsAfterTheValues",
            [] { return EachLine(ImportFile(), [](const std::string& line) { return line + "\t\t\t"; }); },
            Loads()},
        DamagedCase{"OtherSeparatorSemicolon", [] { return Replaced(ImportFile(), '\t', ";"); },
                    Refused(ReadRefusalCode::CellSeparator, 1, QStringLiteral(";"))},
        DamagedCase{"OtherSeparatorComma", [] { return Replaced(ImportFile(), '\t', ","); },
                    Refused(ReadRefusalCode::CellSeparator, 1, QStringLiteral(","))},
        DamagedCase{"QuotedCells", [] { return EachLine(ImportFile(), QuotedLine); }, Loads()},
        DamagedCase{"Utf8ByteOrderMark", [] { return "\xEF\xBB\xBF" + ImportFile(); }, Loads()},
        DamagedCase{"Utf16WithItsMark", [] { return Utf16(ImportFile()); }, Loads()}),
    CaseName);

}  // namespace
}  // namespace orva::spectrum_damage
