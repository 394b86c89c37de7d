// What the single-measurement writer puts on its header lines for quantities not measured and for
// memos a spreadsheet would take for formulas, and what its reader makes of them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/measure_file.h"
#include "data/files/table_cell_store.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

// The keys of the quantities the file has, but the CCT, which a whole number of kelvin holds with 0
// for none found.
const char* const kQuantityKeys[] = {
    "LUX",    "fc",         "Duv",    "I-Time", "x",      "y",      "x10",    "y10",     "u'",
    "v'",     "u'10",   "v'10",   "deltax", "deltay", "deltau'", "deltav'", "LambdaP", "LambdaPV", "LambdaD",
    "X",      "Y",      "Z",      "S/P",    "Purity", "CRI",    "R1",     "R2",     "R3",      "R4",
    "R5",     "R6",     "R7",     "R8",     "R9",     "R10",    "R11",    "R12",    "R13",     "R14",
    "R15",    "CQS",    "GAI",    "TLCI",   "Rf",     "Rg",     "IRR",    "PFD",    "PPFD",    "PFD-UV",
    "PFD-B",  "PFD-G",  "PFD-R",  "PFD-FR", "Pct Flicker", "Flicker Idx", "Gallilux"};

// Both helpers use the one file m.xls: Read sees whatever Written last saved, so a Written call
// must come first.
class MeasureFileCells : public testing::Test {
 protected:
  std::string Written(const TSPTankQItem& entry, NumberSeparators separators) {
    const QString path = dir_.filePath(QStringLiteral("m.xls"));
    EXPECT_TRUE(SaveMeasureFile(path, entry, separators));
    return ReadFileBytes(path).value_or("");
  }
  std::unique_ptr<TSPTankQItem> Read() {
    std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
    EXPECT_TRUE(LoadMeasureFile(dir_.filePath(QStringLiteral("m.xls")), *entry, 0));
    return entry;
  }
  QTemporaryDir dir_;
};

TEST_F(MeasureFileCells, EveryQuantityNotMeasuredIsWrittenAndReadBackAsNotMeasured) {
  for (const NumberSeparators separators : {NumberSeparators{'.', ','}, NumberSeparators{',', '.'}}) {
    SCOPED_TRACE(std::string("decimal ") + separators.decimal);
    std::unique_ptr<TSPTankQItem> entry = test::TableEntry<TSPTankQItem>(u"TZ840C", 380, 780);
    // Kept because the loop below overwrites the peak as well, through the key LambdaPV.
    const float peak = entry->result->peakValue;
    for (const char* key : kQuantityKeys) StoreNumberInResult(key, NotMeasured, *entry->result);
    std::size_t quantities = 0;
    for (const std::string& line : test::CrLfLines(Written(*entry, separators))) {
      const std::size_t tab = line.find('\t');
      const std::string key = line.substr(0, tab);
      // Texts, the CCT and the spectrum points are left out. The suffix test takes 380nm(mW/m^2)
      // but not LambdaP(nm) or LambdaPValue(mW/m^2), which are quantities.
      if (key == "Model Name" || key == "Serial Number" || key == "Time" || key == "Memo" || key == "CCT(K)" ||
          key.ends_with("nm(mW/m^2)"))
        continue;
      ++quantities;
      // In the C locale std::stod stops at a comma, which would hide wrong decimals, so
      // -999,000000 is turned into -999.000000 first.
      std::string value = line.substr(tab + 1);
      for (char& c : value)
        if (c == separators.decimal) c = '.';
      EXPECT_EQ(std::stod(value), -999.0) << line;
    }
    // The 56 keys listed at the top plus one, as this entry's file has the Pct Flicker line twice;
    // the count also catches a run in which no line was looked at.
    EXPECT_EQ(quantities, 57u);

    // With a peak to scale its spectrum by, the file is read: the values it keeps are not measured.
    entry->result->peakValue = peak;
    // Called for the file it saves, not for the text it returns.
    Written(*entry, separators);
    const std::unique_ptr<TSPTankQItem> read = Read();
    EXPECT_EQ(read->result->integrationTime, -999);
    EXPECT_EQ(read->result->percentFlicker, NotMeasured);
    EXPECT_EQ(read->result->flickerIndex, NotMeasured);
  }
}

TEST_F(MeasureFileCells, MemosThatSpreadsheetsWouldTakeForFormulasStayTextAndComeBackAsTyped) {
  // The memos that themselves begin with an apostrophe must not lose it on reading; the last two
  // have no formula sign in front and need no protection.
  for (const char16_t* memo : {u"=1+1", u"+41", u"-5", u"@SUM(A1)", u"'=1+1", u"''-x", u"'", u"'abc", u"-",
                               u"\"=1+1\"", u"a'=b", u"plain"}) {
    SCOPED_TRACE(QStringView(memo).toString().toStdString());
    std::unique_ptr<TSPTankQItem> entry = test::TableEntry<TSPTankQItem>(u"ORVA ONE", 380, 780);
    entry->memo = memo;
    const std::string text = Written(*entry, NumberSeparators{});
    // The 7 skips CR, LF, the four letters of Memo and the tab, so at is the first character of
    // the memo cell.
    const std::size_t at = text.find("\r\nMemo\t") + 7;
    // The first character of a cell is what makes a spreadsheet take it for a formula.
    EXPECT_EQ(std::string_view("=+-@").find(text[at]), std::string_view::npos) << text.substr(at, 12);
    EXPECT_EQ(Read()->memo.text(), QStringView(memo).toString());
  }
}

}  // namespace
}  // namespace orva
