// A transmittance table the page saved, then touched by a spreadsheet, a text editor or a hand:
// each file loads with the values the page saved or is refused saying why, never with other
// numbers.
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/transmit_table_file.h"
#include "tests/data/files/measure_file_support.h"

namespace orva::transmit_damage {
namespace {

using test::WriteBytes;

// Both ends are included, so a saved row holds 401 values; with the row name in column 1 they fill
// columns 2 to 402.
constexpr int kStart = 380;
constexpr int kEnd = 780;

// The column of a wavelength's cells: the row names stand in column 1.
constexpr std::int32_t ColumnOf(int nm) { return nm - kStart + 2; }

// The page's table of 380 to 780 nm, saved with the given decimal separator, as text.
std::string SavedText(char decimal = '.') {
  // Adjacent wavelengths get different values in each row: 380 gives 2 + 2 * 0.375 = 2.75 for the
  // reference and 381 gives 3.125. A value that moved by one column therefore fails the
  // comparison. The steps are sums of binary fractions, so their decimal text is short and exact.
  std::vector<float> reference, sample, ratio;
  for (int nm = kStart; nm <= kEnd; ++nm) {
    reference.push_back(2.0f + static_cast<float>(nm % 7) * 0.375f);
    sample.push_back(1.0f + static_cast<float>(nm % 5) * 0.1875f);
    ratio.push_back(sample.back() / reference.back());
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
  // returns void.
  EXPECT_TRUE(SaveTransmitFile(path, reference, sample, ratio, u"lamp 3 memo", kStart, kEnd, {decimal, ' '}));
  const std::string bytes = *ReadFileBytes(path);
  // The decoder is told the byte order, so the two bytes of the mark are cut off first. The
  // damaging helpers then work on plain text, and Utf16 puts a mark back.
  QStringDecoder utf16(QStringDecoder::Utf16LE);
  return QString(utf16.decode(QByteArrayView(bytes).sliced(2))).toStdString();
}

// The text is taken as UTF-8 and widened to 16-bit units, two bytes each. The units are copied in
// the byte order of the host, which agrees with the FF FE mark on a little-endian one.
std::string Utf16(const std::string& text) {
  const QString wide = QString::fromStdString(text);
  return std::string("\xFF\xFE") +
         std::string(reinterpret_cast<const char*>(wide.utf16()), static_cast<std::size_t>(wide.size()) * 2);
}

// Splits at each line feed and keeps what follows the last one as a line of its own, even when
// empty, so that Joined gives back the same text. Saved text yields five entries: titles, "A",
// "B", "Ratio" and the memo.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
    lines.push_back(text.substr(begin, end - begin));
  lines.push_back(text.substr(begin));  // the memo, without a line end
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  return text;
}

// A saved line ends in a tab, so the split adds an empty last cell: 1 name + 401 values + 1 empty
// = 403 cells. Row restores the line from them, its closing tab included.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t begin = 0;
  for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
    cells.push_back(line.substr(begin, tab - begin));
  cells.push_back(line.substr(begin));
  return cells;
}

std::string Row(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line;
}

// The text with the cell of a table line (0 title, 1 "A", 2 "B") at a column (from 1) changed.
std::string WithCell(const std::string& text, int line, std::int32_t column, const std::string& cell) {
  // The line counts from 0 and the column from 1, and both must exist in the text since neither is
  // checked. A new cell may itself contain a tab: "1\t1" turns one cell into two and pushes the
  // rest of the row one column on.
  std::vector<std::string> lines = Lines(text);
  std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(line)]);
  cells[static_cast<std::size_t>(column - 1)] = cell;
  lines[static_cast<std::size_t>(line)] = Row(cells);
  return Joined(lines);
}

// Every table line through change; the memo stays.
std::string EachTableLine(const std::string& text, const std::function<std::string(std::string)>& change) {
  std::vector<std::string> lines = Lines(text);
  // The bound stops before the last entry, which is the memo; the "Ratio" row is changed along
  // with the others.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) lines[i] = change(lines[i]);
  return Joined(lines);
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// As a spreadsheet exports tab-separated text with every cell quoted.
std::string Quoted(const std::string& line) {
  // Empty cells stay bare, so the empty cell behind the closing tab does not become a pair of
  // quotes.
  std::vector<std::string> cells = Cells(line);
  for (std::string& cell : cells)
    if (!cell.empty()) cell = "\"" + cell + "\"";
  return Row(cells);
}

// What ReadTransmitFile must report. Left at its defaults, as with {}, it stands for a file that
// loads, and the other fields are then not looked at.
struct Expected {
  ReadRefusalCode code = ReadRefusalCode::None;  // None: loads as saved
  // Counted from 1 as the refusal counts them: 1 titles, 2 "A", 3 "B" in an otherwise undisturbed
  // file. Zero means that the refusal points at no single line, and a zero column that it points
  // at no single cell.
  std::int32_t line = 0;
  std::int32_t column = 0;
  // The wavelength of the refused value cell; 0 for a refused title, whose wavelength could not be
  // relied on.
  float first = 0.0f;
  // The offending cell as it stands in the file, the separator found instead of a tab, or the name
  // of the missing row.
  QString text;
};

// The bytes come from a function, so the file is built while its test runs and a failed
// expectation in SavedText is charged to that test.
struct DamagedCase {
  const char* name;
  std::function<std::string()> bytes;
  Expected expected;
};

// Returns its argument unchanged; in the list below it marks a case written as 8-bit text, where
// Utf16 marks a 16-bit one.
std::string Text(const std::string& text) { return text; }

class DamagedTransmitFile : public testing::TestWithParam<DamagedCase> {};

// Loads the undamaged text first and takes it as the measure, then loads the damaged file into a
// second table. The measure passes through the same reader, so the comparison is about the damage
// alone.
TEST_P(DamagedTransmitFile, LoadsAsSavedOrIsRefusedSayingWhy) {
  QTemporaryDir dir;
  const QString clean = dir.filePath(QStringLiteral("clean.xls"));
  ASSERT_TRUE(WriteBytes(clean, Utf16(SavedText())));
  const auto saved = std::make_unique<TransmitTable>();
  ASSERT_FALSE(ReadTransmitFile(clean, *saved).refused());

  const QString path = dir.filePath(QStringLiteral("damaged.xls"));
  ASSERT_TRUE(WriteBytes(path, GetParam().bytes()));
  const auto table = std::make_unique<TransmitTable>();
  // Values no saved file would give here: after a refusal they must still be there, and after a
  // load they must be gone.
  table->end = 700;
  table->reference[0] = 9.0f;
  const ReadRefusal why = ReadTransmitFile(path, *table);
  const Expected& expected = GetParam().expected;
  EXPECT_EQ(why.code, expected.code);
  if (expected.code != ReadRefusalCode::None) {
    EXPECT_EQ(why.line, expected.line);
    EXPECT_EQ(why.column, expected.column);
    EXPECT_EQ(why.first, expected.first);
    EXPECT_EQ(why.text, expected.text);
    EXPECT_EQ(table->end, 700) << "a refused file changes nothing";
    EXPECT_EQ(table->reference[0], 9.0f);
    return;
  }
  EXPECT_EQ(table->start, kStart);
  EXPECT_EQ(table->end, kEnd);
  EXPECT_EQ(table->referencePeak, saved->referencePeak);
  EXPECT_EQ(table->samplePeak, saved->samplePeak);
  // Exact float equality, with no tolerance: quoting, another encoding or a decimal comma must not
  // change even the last bit. ASSERT ends the test at the first wavelength that differs instead of
  // reporting up to 401 of them.
  for (int i = 0; i <= kEnd - kStart; ++i) {
    ASSERT_EQ(table->reference[i], saved->reference[i]) << kStart + i;
    ASSERT_EQ(table->sample[i], saved->sample[i]) << kStart + i;
  }
}

Expected NotNumber(int line, int nm, const char* cell) {
  return {ReadRefusalCode::CellNotNumber, line + 1, ColumnOf(nm), static_cast<float>(nm),
          QString::fromUtf8(cell)};
}

// Puts the cell at 400 nm of the reference row. The lambda keeps only the pointer, so cell must
// outlive the registered case, as a string literal does.
DamagedCase CellCase(const char* name, const char* cell) {
  return {name, [cell] { return Utf16(WithCell(SavedText(), 1, ColumnOf(400), cell)); },
          NotNumber(1, 400, cell)};
}

// Each name becomes part of a test name, so it must be unique in the list and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTransmitFile,
    testing::Values(
        // A cell that is not a number: each of these loaded as some other number.
        CellCase("NotApplicable", "n/a"), CellCase("NotANumber", "NAN"), CellCase("Dash", "-"),
        CellCase("DigitGrouping", "1.234,5"), CellCase("Percent", "22,4%"),
        DamagedCase{"SampleCellAWord", [] { return Utf16(WithCell(SavedText(), 2, ColumnOf(780), "high")); },
                    NotNumber(2, 780, "high")},
        // A deleted column, title and cells: the values after it would move one nanometre down.
        DamagedCase{
            "DeletedColumn",
            [] {
              // The cell goes from all four table lines, so values and titles still agree with
              // each other and only the gap in the titles gives the deletion away: column 222, due
              // to be 600 nm, now says 601.
              return Utf16(EachTableLine(SavedText(), [](std::string line) {
                std::vector<std::string> cells = Cells(line);
                cells.erase(cells.begin() + ColumnOf(600) - 1);
                return Row(cells);
              }));
            },
            {ReadRefusalCode::BadWavelengthTitle, 1, ColumnOf(600), 0.0f, QStringLiteral("601nm(mW/m^2)")}},
        DamagedCase{
            "DeletedTitleCell",
            [] {
              // Here only the titles move: column 122, due to be 500 nm, says 501, while the
              // values below stand where they were.
              std::vector<std::string> lines = Lines(SavedText());
              std::vector<std::string> cells = Cells(lines[0]);
              cells.erase(cells.begin() + ColumnOf(500) - 1);
              lines[0] = Row(cells);
              return Utf16(Joined(lines));
            },
            {ReadRefusalCode::BadWavelengthTitle, 1, ColumnOf(500), 0.0f, QStringLiteral("501nm(mW/m^2)")}},
        DamagedCase{"DeletedValueCell",
                    [] {
                      // The titles are intact and the row alone closes up, so the loss shows only
                      // at its far end: column 402 now holds the empty cell that followed the last
                      // value. The refusal names 780 nm although the cell was taken at 500.
                      std::vector<std::string> lines = Lines(SavedText());
                      std::vector<std::string> cells = Cells(lines[1]);
                      cells.erase(cells.begin() + ColumnOf(500) - 1);
                      lines[1] = Row(cells);
                      return Utf16(Joined(lines));
                    },
                    {ReadRefusalCode::CellEmpty, 2, ColumnOf(780), 780.0f, {}}},
        DamagedCase{"InsertedValueCell",
                    [] { return Utf16(WithCell(SavedText(), 2, ColumnOf(450), "1\t1")); },
                    {ReadRefusalCode::RowLong, 3, 0, 0.0f, {}}},
        // A row cut short: the file ends inside a cell of the sample row.
        DamagedCase{"RowCutShort",
                    [] {
                      const std::string text = SavedText();
                      const std::size_t sampleRow = text.find("\nB\t") + 1;
                      return Utf16(text.substr(0, text.find('\t', sampleRow + 2000) - 2));
                    },
                    {ReadRefusalCode::NoLineEnd, 3, 0, 0.0f, {}}},
        DamagedCase{"RowWithoutItsLastCells",
                    [] {
                      // Keeps 397 cells, the name and the values of 380 to 775 nm. The first cell
                      // missing is column 398, so 776 nm is reported and not the last one, 780.
                      std::vector<std::string> lines = Lines(SavedText());
                      std::vector<std::string> cells = Cells(lines[1]);
                      cells.resize(static_cast<std::size_t>(ColumnOf(776) - 1));
                      lines[1] = Row(cells);
                      return Utf16(Joined(lines));
                    },
                    {ReadRefusalCode::CellEmpty, 2, ColumnOf(776), 776.0f, {}}},
        DamagedCase{"EmptyCell",
                    [] { return Utf16(WithCell(SavedText(), 1, ColumnOf(500), "")); },
                    {ReadRefusalCode::CellEmpty, 2, ColumnOf(500), 500.0f, {}}},
        DamagedCase{"BlankCell",
                    [] { return Utf16(WithCell(SavedText(), 2, ColumnOf(380), "  ")); },
                    {ReadRefusalCode::CellEmpty, 3, ColumnOf(380), 380.0f, {}}},
        DamagedCase{"EmptyTitleCell",
                    [] { return Utf16(WithCell(SavedText(), 0, ColumnOf(385), "")); },
                    {ReadRefusalCode::BadWavelengthTitle, 1, ColumnOf(385), 0.0f, {}}},
        // A line of separators between the rows, and one a spreadsheet adds at the end.
        DamagedCase{"LineOfSeparators",
                    [] {
                      // The first insertion moves the rows down by one, so index 3 is then the "B"
                      // row and the second line of tabs lands between "A" and "B". Both have to be
                      // passed over.
                      std::vector<std::string> lines = Lines(SavedText());
                      lines.insert(lines.begin() + 1, std::string(401, '\t'));
                      lines.insert(lines.begin() + 3, "\t\t\t");
                      return Utf16(Joined(lines));
                    },
                    {}},
        DamagedCase{"OtherSeparatorSemicolon",
                    [] {
                      return Utf16(EachTableLine(SavedText(),
                                                 [](std::string line) { return Replaced(line, '\t', ';'); }));
                    },
                    {ReadRefusalCode::CellSeparator, 1, 0, 0.0f, QStringLiteral(";")}},
        DamagedCase{"OtherSeparatorComma",
                    [] {
                      // The saved numbers use a decimal point, so after the replacement each comma
                      // in the table lines is a separator.
                      return Text(EachTableLine(SavedText(),
                                                [](std::string line) { return Replaced(line, '\t', ','); }));
                    },
                    {ReadRefusalCode::CellSeparator, 1, 0, 0.0f, QStringLiteral(",")}},
        DamagedCase{"DecimalComma", [] { return Utf16(SavedText(',')); }, {}},
        // A spreadsheet's tab-separated export: 8-bit text, CR LF, quoted cells.
        DamagedCase{"QuotedCells", [] { return Text(EachTableLine(SavedText(), Quoted)); }, {}},
        DamagedCase{"QuotedCellsInUtf16",
                    [] {
                      // The line feed before the memo changes too. Both branches of the
                      // conditional are made strings so that they share one type.
                      std::string text = EachTableLine(SavedText(), Quoted);
                      std::string crlf;
                      for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                      return Utf16(crlf);
                    },
                    {}},
        DamagedCase{"Utf8ByteOrderMark", [] { return Text("\xEF\xBB\xBF" + SavedText()); }, {}},
        DamagedCase{"EightBitWithoutMark", [] { return Text(SavedText()); }, {}},
        DamagedCase{"NoTable",
                    [] { return Text("a shopping list, not a table\r\n"); },
                    {ReadRefusalCode::NotTransmitTable, 0, 0, 0.0f, {}}},
        DamagedCase{"NoSampleRow",
                    [] {
                      // Only the row's name changes and its values stay, so the refusal must come
                      // from the missing name; it gives "B" as its text and no line.
                      return Utf16(EachTableLine(SavedText(), [](std::string line) {
                        return line.starts_with("B\t") ? "C" + line.substr(1) : line;
                      }));
                    },
                    {ReadRefusalCode::NoTableRow, 0, 0, 0.0f, QStringLiteral("B")}},
        DamagedCase{
            "FiveNanometreTitles",
            [] { return Utf16(WithCell(SavedText(), 0, ColumnOf(381), "385nm(mW/m^2)")); },
            {ReadRefusalCode::BadWavelengthTitle, 1, ColumnOf(381), 0.0f, QStringLiteral("385nm(mW/m^2)")}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The table as a spreadsheet saves it as a workbook: its cells read where they stand, an emptied
// one refused where it was, not filled from its neighbour.
class TransmitWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(TransmitWorkbook, LoadsWholeAndRefusesAnEmptiedCellWhereItStands) {
  const QString folder = QStringLiteral(ORVA_FIXTURES_DIR "/workbooks/");
  TransmitTable table;
  // Differs from the workbook's last wavelength, so the 760 expected below must have come from the
  // file.
  table.end = 780;
  ASSERT_FALSE(ReadTransmitFile(folder + QStringLiteral("transmit.") + GetParam(), table).refused());
  EXPECT_EQ(table.start, 758);
  EXPECT_EQ(table.end, 760);
  EXPECT_EQ(table.referencePeak, 4.0f);
  // Rows are stored divided by their peak: 0.5 with a peak of 4 stands for a cell of 2, and 0.25
  // for a cell of 1.
  EXPECT_EQ(table.reference[0], 0.5f);
  EXPECT_EQ(table.reference[2], 0.25f);
  EXPECT_EQ(table.samplePeak, 1.0f);
  EXPECT_EQ(table.sample[2], 0.25f);

  // This table starts at 758 nm, so column 3 is 759 nm: 759 - 758 + 2 = 3. Had the gap been closed
  // up, the refusal would name 760 instead.
  const ReadRefusal why = ReadTransmitFile(folder + QStringLiteral("transmit_gap.") + GetParam(), table);
  EXPECT_EQ(why.code, ReadRefusalCode::CellEmpty);
  EXPECT_EQ(why.line, 2);
  EXPECT_EQ(why.column, 3);
  EXPECT_EQ(why.first, 759.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransmitWorkbook, testing::Values("xls", "xlsx"));

// A table ending at no meter's range end, and the page's end beyond it: the rows cannot reach
// it.
TEST(TransmitFileRange, ATableShortOfThePagesEndIsRefusedNamingItsRange) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  // More values than the ten that 761 to 770 nm need, so the save cannot fail for want of data.
  const std::vector<float> row(100, 1.0f);
  ASSERT_TRUE(SaveTransmitFile(path, row, row, row, u"", 761, 770, {}));
  TransmitTable table;
  // Beyond 770, so the end already in the table cannot serve as a fallback. An end inside the
  // file's range would be kept and the file loaded.
  table.end = 780;
  const ReadRefusal why = ReadTransmitFile(path, table);
  EXPECT_EQ(why.code, ReadRefusalCode::NoRangeEnd);
  EXPECT_EQ(why.first, 761.0f);
  EXPECT_EQ(why.last, 770.0f);
  EXPECT_EQ(table.end, 780);
}

}  // namespace
}  // namespace orva::transmit_damage
