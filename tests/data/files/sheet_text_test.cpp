/*
 * Checks how loose spreadsheet cells become one tab-separated text. JoinSheetText takes cells by
 * row and column, counted from 1 and in any order, with a limit on the length of the text; it
 * returns the text, whether the whole sheet went in, and a code. A table of cases feeds one test
 * body that compares all three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/files/sheet_text.h"

namespace orva {
namespace {

struct JoinCase {
  const char* name;
  std::vector<SheetCell> cells;
  std::size_t capacity;
  std::string text;
  bool complete;
  std::int32_t code;
};

class SheetJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(SheetJoin, JoinsCellsByTheRowAndTabRule) {
  const JoinCase& c = GetParam();
  const SheetText sheet = JoinSheetText(c.cells, c.capacity);
  EXPECT_EQ(sheet.text, c.text);
  EXPECT_EQ(sheet.complete, c.complete);
  EXPECT_EQ(sheet.code, c.code);
}

const std::vector<SheetCell> kMeasureStart = {
    {1, 1, "Model Name"}, {1, 2, "TZ840A"}, {2, 1, "Serial Number"}, {2, 2, "123"}, {3, 1, "Memo"}};

// A filled cell gets a tab after it unless it stands in the last filled column of the sheet, so
// Memo in column 1 of 2 ends with a tab and a gap adds none. With capacity 4, ab and its tab fit
// but cd would need 5, so the text stops before cd. Code 1 can also come with a cut text, so only
// complete tells whether everything is there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetJoin,
    testing::Values(
        JoinCase{"MeasureSheetWhole", kMeasureStart, 1000,
                 "Model Name\tTZ840A\r\nSerial Number\t123\r\nMemo\t\r\n", true, 3},
        JoinCase{"OtherSheetWhole", {{1, 1, "a"}, {1, 2, "b"}}, 1000, "a\tb\r\n", true, 1},
        JoinCase{"EmptyMiddleCellLosesItsTab", {{1, 1, "a"}, {1, 3, "c"}}, 1000, "a\tc\r\n", true, 1},
        JoinCase{"LastColumnOfTheSheetGetsNoTab", {{1, 1, "a"}, {2, 1, "b"}, {2, 2, "c"}}, 1000,
                 "a\t\r\nb\tc\r\n", true, 1},
        JoinCase{"SheetStartingAtB2IsReadFromA1", {{2, 2, "x"}, {2, 3, "1.5"}, {3, 2, "y"}, {3, 4, "2"}}, 1000,
                 "\r\nx\t1.5\t\r\ny\t2\r\n", true, 1},
        JoinCase{"CellsInAnyOrder", {{2, 1, "Serial Number"}, {1, 2, "M"}, {1, 1, "Model Name"}}, 1000,
                 "Model Name\tM\r\nSerial Number\t\r\n", true, 3},
        JoinCase{"EmptyTextsAreNoCells", {{1, 1, "a"}, {1, 5, ""}, {4, 1, ""}}, 1000, "a\r\n", true, 1},
        JoinCase{"FirstOfTwoCellsAtOnePlace", {{1, 1, "first"}, {1, 1, "second"}}, 1000, "first\r\n", true, 1},
        JoinCase{"EmptySheet", {}, 1000, "", true, 1},
        JoinCase{"CapacityBelowTheFirstCell", kMeasureStart, 5, "", false, 1},
        JoinCase{"CapacityBelowTheFirstCellOfAnotherSheet", {{1, 1, "abcdef"}}, 5, "", false, -1},
        JoinCase{"CutAtACellBoundary", {{1, 1, "ab"}, {1, 2, "cd"}}, 4, "ab\t", false, -1},
        JoinCase{"CutBeforeTheRowEnd", {{1, 1, "ab"}, {1, 2, "cd"}}, 5, "ab\tcd", false, -1},
        JoinCase{"TextFillingTheCapacityExactly", {{1, 1, "ab"}, {1, 2, "cd"}}, 7, "ab\tcd\r\n", true, 1}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva
