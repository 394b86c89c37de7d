// Spectrum text files into a record: the layout, the unit codes, and files that break the
// layout, each of which leaves the record as it was.
#include "instrument/colour/spectrum_text_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace orva {
namespace {

namespace fs = std::filesystem;

// The leading TAB leaves the label column empty. Cells are separated by a TAB with none after the
// last, so the number of cells is exactly the number of wavelengths.
std::string HeaderLine(const std::vector<std::string>& wavelengths) {
  std::string line = "\t";
  for (std::size_t i = 0; i < wavelengths.size(); ++i) line += (i ? "\t" : "") + wavelengths[i];
  return line + "\r\n";
}

// Each value brings its own TAB after the label, so an empty list gives a line with the label
// alone, which the malformed cases use.
std::string ValueLine(const std::vector<std::string>& values) {
  std::string line = "Spectrum";
  for (const std::string& value : values) line += "\t" + value;
  return line + "\r\n";
}

// The last wavelength is included when the step reaches it: 380 to 780 gives 401 cells.
std::vector<std::string> Wavelengths(int first, int last, int step = 1) {
  std::vector<std::string> cells;
  for (int nm = first; nm <= last; nm += step) cells.push_back(std::to_string(nm) + "nm");
  return cells;
}

// std::to_string writes six decimals, which is exact for the quarter steps of the hump but would
// turn very small values into 0.000000. Tests of such values pass their text directly.
std::vector<std::string> Values(int count, const std::function<double(int)>& f) {
  std::vector<std::string> cells;
  for (int i = 0; i < count; ++i) cells.push_back(std::to_string(f(i)));
  return cells;
}

// The value written for point i of the standard fixture: a smooth hump peaking at 550 nm.
double Hump(int i) { return 10.0 + (i <= 170 ? i : 340 - i) * 0.25; }

std::string StandardFile() { return HeaderLine(Wavelengths(380, 780)) + ValueLine(Values(401, Hump)); }

// The record and the table live through a whole test, so consecutive imports act on what the
// previous one left. Tests that need a fresh record create one themselves.
class SpectrumTextImport : public testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests running side by side do not overwrite each
    // other's spectrum.txt.
    folder_ = fs::temp_directory_path() /
              ("orva_import_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    record_ = ColourResultCreate();
  }
  // GoogleTest also calls this after a failed ASSERT, so the folder goes away in that case too.
  void TearDown() override { fs::remove_all(folder_); }

  std::u16string Write(const std::string& text, const std::string& name = "spectrum.txt") {
    const fs::path path = folder_ / name;
    // Binary mode keeps the line ends exactly as the test wrote them, and the temporary stream is
    // closed before the path is handed on. A second call with the same name replaces the file.
    std::ofstream(path, std::ios::binary) << text;
    return path.u16string();
  }

  // The import into the record, and the table the file reads into, read again beside it.
  std::int32_t Import(const std::string& text, std::int32_t unitCode = 1) {
    const std::u16string path = Write(text);
    const std::int32_t read = SpecReadText(path, *imported_, unitCode);
    const std::int32_t imported = SpecImportText(path, *record_, 0, unitCode);
    // Both functions must judge a file alike, with 0 for accepted and -1 for refused, so each
    // layout test covers the two at once.
    EXPECT_EQ(read, imported);
    return imported;
  }

  fs::path folder_;
  std::unique_ptr<ColourResult> record_;
  std::unique_ptr<ImportTable> imported_ = std::make_unique<ImportTable>();
};

TEST_F(SpectrumTextImport, OneValuePerNanometreResamplesOneToOne) {
  ASSERT_EQ(Import(StandardFile()), 0);
  const ColourResult& r = *record_;
  const ImportTable& table = *imported_;
  // This stops the test before the loop below reads 401 entries from a table that may hold fewer.
  ASSERT_EQ(table.count, 401);
  EXPECT_EQ(table.wavelengths[0], 380.0f);
  EXPECT_EQ(table.wavelengths[400], 780.0f);
  const SpectrumRecord& main = *r.mainSpectrum;
  EXPECT_EQ(main.count, 401);
  EXPECT_EQ(main.start, 380.0f);
  EXPECT_EQ(main.end, 780.0f);
  EXPECT_EQ(main.span, 0.0f);
  EXPECT_EQ(main.step, 0.0f);
  // Hump(170) is 10 + 170 * 0.25 = 52.5, at 380 + 170 = 550 nm.
  EXPECT_EQ(main.scale, static_cast<float>(Hump(170)));
  EXPECT_EQ(r.peakValue, main.scale);
  EXPECT_EQ(r.peakWavelength, 550.0f);
  for (int i = 0; i < 401; ++i) {
    ASSERT_EQ(table.values[i], static_cast<float>(Hump(i))) << i;
    // The file's points fall on the 1 nm grid, so no interpolation rounds the values. The only
    // step is the division by the peak, which is why exact equality holds.
    ASSERT_EQ(main.values[i], table.values[i] / main.scale) << i;
  }
}

TEST_F(SpectrumTextImport, UnitCodeScalesTheValues) {
  const struct {
    std::int32_t unitCode;
    float factor;
  } cases[] = {{0, 0.001f}, {1, 1.0f}, {2, 1000.0f}, {3, 1.0f}, {-1, 1.0f}};
  // Codes 0, 1 and 2 scale by 0.001, 1 and 1000, and codes outside that range act like 1. The
  // first value of 10 thus becomes 0.01, 10 or 10000. The factor shows in the table as well as in
  // the record.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unitCode);
    ASSERT_EQ(Import(StandardFile(), c.unitCode), 0);
    EXPECT_EQ(imported_->values[0], static_cast<float>(Hump(0)) * c.factor);
    EXPECT_EQ(record_->peakValue, static_cast<float>(Hump(170)) * c.factor);
  }
}

TEST_F(SpectrumTextImport, StartAt400GivesASpectrumFrom400) {
  // The grid starts at the file's first wavelength and is not padded down to 380 nm. All values
  // are equal, so the first point counts as the peak.
  ASSERT_EQ(Import(HeaderLine(Wavelengths(400, 780)) + ValueLine(Values(381, [](int) { return 2.0; }))), 0);
  EXPECT_EQ(record_->mainSpectrum->start, 400.0f);
  EXPECT_EQ(record_->mainSpectrum->count, 381);
  EXPECT_EQ(record_->peakWavelength, 400.0f);
}

TEST_F(SpectrumTextImport, CoarserGridIsInterpolatedLinearly) {
  // Three points 10 nm apart become 21 at 1 nm. Index 3 is 383 nm, 0 + 10 * 0.3 = 3; index 15 is
  // 395 nm, halfway from 10 down to 5, which is 7.5.
  ASSERT_EQ(Import(HeaderLine({"380nm", "390nm", "400nm"}) + ValueLine({"0", "10", "5"})), 0);
  const SpectrumRecord& main = *record_->mainSpectrum;
  ASSERT_EQ(main.count, 21);
  EXPECT_EQ(main.scale, 10.0f);
  EXPECT_FLOAT_EQ(main.values[3] * main.scale, 3.0f);
  EXPECT_FLOAT_EQ(main.values[15] * main.scale, 7.5f);
  EXPECT_EQ(record_->peakWavelength, 390.0f);
}

TEST_F(SpectrumTextImport, NumbersInTheirWrittenForms) {
  // Covers a decimal comma, an exponent, a plus sign, and spaces before the number and before its
  // unit. A fractional wavelength is allowed as well.
  ASSERT_EQ(Import(HeaderLine({"380nm", "380.5nm", " 381 nm"}) + ValueLine({"1,5", "2.5E-1", "+3"})), 0);
  EXPECT_EQ(imported_->wavelengths[1], 380.5f);
  EXPECT_EQ(imported_->values[0], 1.5f);
  EXPECT_EQ(imported_->values[1], 0.25f);
  EXPECT_EQ(imported_->values[2], 3.0f);
}

TEST_F(SpectrumTextImport, TextAfterTheValueLineIsIgnored) {
  // A complete second value line and an unfinished tail follow. Neither may replace the first
  // values or make the file malformed.
  ASSERT_EQ(Import(StandardFile() + ValueLine(Values(401, [](int) { return 99.0; })) + "tail"), 0);
  EXPECT_EQ(imported_->count, 401);
  EXPECT_EQ(imported_->values[0], static_cast<float>(Hump(0)));
}

TEST_F(SpectrumTextImport, TheLargestTablesThatFit) {
  // 1001 grid points at 1 nm; then 4300 cells at 0.1 nm.
  ASSERT_EQ(Import(HeaderLine(Wavelengths(300, 1300)) + ValueLine(Values(1001, [](int) { return 1.0; }))), 0);
  EXPECT_EQ(record_->mainSpectrum->count, 1001);
  std::vector<std::string> fine;
  for (int i = 0; i < kImportCapacity; ++i) fine.push_back(std::to_string(380.0 + i * 0.1) + "nm");
  // The cells run from 380 to 380 + 4299 * 0.1 = 809.9 nm. The table keeps all 4300, while the
  // record gets the 1 nm points from 380 to 809, which are 430.
  ASSERT_EQ(Import(HeaderLine(fine) + ValueLine(Values(kImportCapacity, [](int i) { return i; }))), 0);
  EXPECT_EQ(imported_->count, kImportCapacity);
  EXPECT_EQ(record_->mainSpectrum->count, 430);
}

TEST_F(SpectrumTextImport, PathWithCharactersBeyondAscii) {
  // The name holds a two-byte and a three-byte UTF-8 character, so the path must survive the way
  // to UTF-16 and back to open the same file.
  const std::u16string path = Write(StandardFile(), "spektrum_\xC3\xA4\xE2\x82\xAC.txt");
  EXPECT_EQ(SpecImportText(path, *record_, 0, 1), 0);
}

TEST_F(SpectrumTextImport, AnyInterpolationFlagResamplesLinearly) {
  EXPECT_EQ(SpecImportText(Write(StandardFile()), *record_, 1, 1), 0);
  EXPECT_EQ(record_->mainSpectrum->count, 401);
}

// The fields an import writes, compared bit for bit.
void ExpectUntouched(const ColourResult& actual, const ColourResult& before) {
  // Comparing bytes also tells 0 from -0 and lets a NaN match itself, which comparing the floats
  // would not do.
  EXPECT_EQ(std::memcmp(actual.mainSpectrum.get(), before.mainSpectrum.get(), sizeof(SpectrumRecord)), 0);
  EXPECT_EQ(actual.peakValue, before.peakValue);
  EXPECT_EQ(actual.peakWavelength, before.peakWavelength);
}

TEST_F(SpectrumTextImport, MalformedFilesLeaveTheRecordUntouched) {
  const std::string header = HeaderLine(Wavelengths(380, 780));
  const std::string values = ValueLine(Values(401, Hump));
  std::string withoutFinalLineEnd = StandardFile();
  // Cuts exactly the closing CR LF, so the value line is complete except for its end.
  withoutFinalLineEnd.resize(withoutFinalLineEnd.size() - 2);
  std::vector<std::string> tooManyCells;
  // The condition is <=, so this makes one cell more than the table can hold.
  for (int i = 0; i <= kImportCapacity; ++i) tooManyCells.push_back(std::to_string(380.0 + i * 0.1) + "nm");
  std::vector<std::string> descending = Wavelengths(380, 780);
  std::swap(descending[10], descending[11]);
  std::vector<std::string> repeated = Wavelengths(380, 780);
  // 390 nm now stands twice in a row, so the wavelengths must rise strictly and not merely never
  // fall.
  repeated[11] = repeated[10];
  // Replaces one cell and keeps the other 400, so the number of values still fits the header and
  // only the cell's content can cause the refusal.
  const auto withValue = [](int index, const std::string& cell) {
    std::vector<std::string> cells = Values(401, Hump);
    cells[index] = cell;
    return ValueLine(cells);
  };

  // Two cells are enough for too many grid points, as 380 to 1381 nm makes 1002. A value of 1e37
  // fits a float but exceeds the limit of 1e30. Files that only touch 380 or 780 nm with one end
  // are refused too. The binary text states its length of 12 because it contains zero bytes, at
  // which a plain literal would end.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"header without CR LF", "\t380nm\t381nm"},
      {"only a header", header},
      {"no final CR LF", withoutFinalLineEnd},
      {"only the leading character", "\t\r\n" + ValueLine({})},
      {"more than 4300 cells", HeaderLine(tooManyCells) + ValueLine(Values(kImportCapacity + 1, Hump))},
      {"more than 1001 grid points", HeaderLine({"380nm", "1381nm"}) + ValueLine({"1", "2"})},
      {"fewer values", header + ValueLine(Values(400, Hump))},
      {"more values", header + ValueLine(Values(402, Hump))},
      {"wavelengths not ascending", HeaderLine(descending) + values},
      {"repeated wavelength", HeaderLine(repeated) + values},
      {"cell without nm", HeaderLine({"380nm", "381"}) + ValueLine({"1", "2"})},
      {"cell of nm alone", HeaderLine({"380nm", "nm"}) + ValueLine({"1", "2"})},
      {"cell that is no number", HeaderLine({"380nm", "x81nm"}) + ValueLine({"1", "2"})},
      {"empty value cell", header + withValue(200, "")},
      {"value with two points", header + withValue(5, "1.2.3")},
      {"value with text after it", header + withValue(5, "12abc")},
      {"value not a number", header + withValue(5, "nan")},
      {"value infinite", header + withValue(5, "inf")},
      {"value beyond a float", header + withValue(5, "1e39")},
      {"value beyond the largest a spectrum takes", header + withValue(5, "1e37")},
      {"negative value beyond it", header + withValue(5, "-1.1e30")},
      {"a single point", HeaderLine({"550nm"}) + ValueLine({"1"})},
      {"ultraviolet only", HeaderLine(Wavelengths(300, 379)) + ValueLine(Values(80, Hump))},
      {"up to 380 nm", HeaderLine(Wavelengths(300, 380)) + ValueLine(Values(81, Hump))},
      {"infrared only", HeaderLine(Wavelengths(781, 1100)) + ValueLine(Values(320, Hump))},
      {"from 780 nm", HeaderLine(Wavelengths(780, 1100)) + ValueLine(Values(321, Hump))},
      {"value line without label TAB", header + "Spectrum\r\n"},
      {"wavelength beyond a float", HeaderLine({"380nm", "1e39nm"}) + ValueLine({"1", "2"})},
      {"binary", std::string("\0\t\x01\xFFnm\r\n\0\0\r\n", 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is taken anew for each case, so a case that did change the record is reported
    // under its own name and does not make the later ones fail.
    auto before = ColourResultCreate();
    ColourResultCopy(*before, *record_);
    const ImportTable tableBefore = *imported_;
    EXPECT_EQ(Import(c.text), -1);
    ExpectUntouched(*record_, *before);
    EXPECT_EQ(std::memcmp(imported_.get(), &tableBefore, sizeof tableBefore), 0) << "the table too";
  }
}

TEST_F(SpectrumTextImport, TheLargestValueIsTakenAfterTheUnitFactor) {
  // The limit of 1e30 is itself allowed, in either sign. With unit code 2 the factor of 1000 comes
  // first: 1e30 becomes 1e33 and is refused, while 1e26 becomes 1e29 and passes.
  EXPECT_EQ(Import(HeaderLine({"380nm", "381nm"}) + ValueLine({"1e30", "-1e30"}), 1), 0);
  EXPECT_EQ(Import(HeaderLine({"380nm", "381nm"}) + ValueLine({"1e30", "1"}), 2), -1);
  EXPECT_EQ(Import(HeaderLine({"380nm", "381nm"}) + ValueLine({"1e26", "1"}), 2), 0);
  EXPECT_EQ(imported_->values[0], 1e26f * 1000.0f);
}

// What editors on this system write, and the trailing TAB of spreadsheet exports.
TEST_F(SpectrumTextImport, LineFeedsATrailingTabAMarkAndQuotesAreAccepted) {
  const std::string header = HeaderLine(Wavelengths(380, 780));
  const std::string values = ValueLine(Values(401, Hump));
  const auto withoutCarriageReturns = [](std::string text) {
    std::erase(text, '\r');
    return text;
  };
  // Inserts before the last two characters, so the line must still end in CR LF. Carriage returns
  // are therefore removed only after this; on a line ending in LF alone the TAB would land inside
  // the last cell. Applying it twice leaves two empty cells.
  const auto withTrailingTab = [](std::string line) { return line.insert(line.size() - 2, "\t"); };
  std::vector<std::string> quotedWavelengths = Wavelengths(380, 780);
  for (std::string& cell : quotedWavelengths) cell = "\"" + cell + "\"";
  // In the quoted case substr(8) drops the eight letters of the label, which is put back in
  // quotes, and keeps the TAB and the values after it.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF line ends", withoutCarriageReturns(header + values)},
      {"LF after the header, CR LF after the values", withoutCarriageReturns(header) + values},
      {"trailing TAB on both lines", withTrailingTab(header) + withTrailingTab(values)},
      {"trailing TAB and LF", withoutCarriageReturns(withTrailingTab(header) + withTrailingTab(values))},
      {"empty cells after the last",
       withTrailingTab(withTrailingTab(header)) + withTrailingTab(withTrailingTab(values))},
      // As text editors and spreadsheets of other systems save it.
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + header + values},
      {"text cells quoted", HeaderLine(quotedWavelengths) + "\"Spectrum\"" + values.substr(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so the count of 401 below cannot be left over from the case
    // before.
    record_ = ColourResultCreate();
    ASSERT_EQ(Import(c.text), 0);
    EXPECT_EQ(imported_->count, 401);
    EXPECT_EQ(imported_->wavelengths[400], 780.0f);
    // The last cell is the one a trailing TAB or a different line end would disturb. Its value is
    // 10 - 60 * 0.25 = -5, so a negative number is read here as well.
    EXPECT_EQ(imported_->values[400], static_cast<float>(Hump(400)));
    EXPECT_EQ(record_->mainSpectrum->count, 401);
  }
}

TEST_F(SpectrumTextImport, ValuesTooSmallForAFloatReadAsZero) {
  // The tiny values come in several spellings: an exponent, a negative sign, a long plain decimal
  // and an exponent far beyond what a double holds. The final 2 gives the spectrum a peak above
  // zero.
  ASSERT_EQ(Import(HeaderLine({"380nm", "381nm", "382nm", "383nm", "384nm"}) +
                   ValueLine({"1e-50", "-1e-50", "0.0000000000000000000000000000000000000000000000001",
                              "1e-99999", "2"})),
            0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(imported_->values[i], 0.0f) << i;
  EXPECT_EQ(imported_->values[4], 2.0f);
  EXPECT_EQ(Import(HeaderLine({"380nm", "381nm"}) + ValueLine({"1e50", "1"})), -1)
      << "too large stays refused";
  // A negative exponent does not by itself make a number small: the many digits before it still
  // leave this one too large, so it must be refused and not read as zero.
  EXPECT_EQ(Import(HeaderLine({"380nm", "381nm"}) +
                   ValueLine({"100000000000000000000000000000000000000000e-1", "1"})),
            -1);
}

// The edge rule holds the first and last values across what the spectrum does not cover.
TEST_F(SpectrumTextImport, PartOfTheVisibleRangeIsEnough) {
  // Reaching 381 nm, one step into the visible range, is enough, whereas a file ending at 380 is
  // refused. The whole file is kept, not just its visible part: 300 to 381 nm gives 82 points, and
  // 300 to 900 gives 601.
  ASSERT_EQ(Import(HeaderLine({"300nm", "381nm"}) + ValueLine({"1", "2"})), 0);
  EXPECT_EQ(record_->mainSpectrum->count, 82);
  ASSERT_EQ(Import(HeaderLine({"779nm", "900nm"}) + ValueLine({"1", "2"})), 0);
  EXPECT_EQ(record_->mainSpectrum->start, 779.0f);
  ASSERT_EQ(Import(HeaderLine({"300nm", "900nm"}) + ValueLine({"1", "2"})), 0);
  EXPECT_EQ(record_->mainSpectrum->count, 601);
}

TEST_F(SpectrumTextImport, MissingFileOrFolderIsRefused) {
  auto before = ColourResultCreate();
  ColourResultCopy(*before, *record_);
  EXPECT_EQ(SpecImportText((folder_ / "missing.txt").u16string(), *record_, 0, 1), -1);
  // The folder exists, so finding something at the path is not enough; its content must be
  // readable as a file.
  EXPECT_EQ(SpecImportText(folder_.u16string(), *record_, 0, 1), -1);
  EXPECT_EQ(SpecImportText(u"", *record_, 0, 1), -1);
  ExpectUntouched(*record_, *before);
}

TEST_F(SpectrumTextImport, AFailedImportKeepsTheLastGoodOne) {
  ASSERT_EQ(Import(StandardFile()), 0);
  auto before = ColourResultCreate();
  ColourResultCopy(*before, *record_);
  // One wavelength against two values breaks the layout. Unlike the malformed cases above, the
  // record already holds a good import here, and that is what must survive.
  EXPECT_EQ(Import(HeaderLine({"380nm"}) + ValueLine({"1", "2"})), -1);
  ExpectUntouched(*record_, *before);
}

}  // namespace
}  // namespace orva
