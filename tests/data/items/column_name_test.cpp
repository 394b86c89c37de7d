// Column titles to item names, and the TAB cell scanner of the table readers.
#include "data/items/column_name.h"

#include <gtest/gtest.h>

#include <string>

namespace orva {
namespace {

TEST(NormalizeColumnName, EverySpellingGivesItsCanonicalName) {
  const struct {
    const char* canonical;
    std::vector<const char*> spellings;
  } rows[] = {
      {"Model", {"Model Name"}},
      {"SN", {"Serial Number"}},
      {"Time", {"Time"}},
      {"Memo", {"Memo"}},
      {"I-Time", {"I-Time", "I-Time(us)", "I-Time(ms)"}},
      {"CCT", {"CCT", "CCT(K)"}},
      {"LUX", {"LUX", "LUX(lx)"}},
      {"Lv", {"Lv", "Lv(nits)"}},
      {"LambdaD", {"LambdaD", "LambdaD(nm)"}},
      {"Duv", {"Duv"}},
      {"deltax", {"dx", "deltax"}},
      {"deltay", {"dy", "deltay"}},
      {"deltau'", {"du", "deltau", "deltau'"}},
      {"deltav'", {"dv", "deltav", "deltav'"}},
      {"Purity", {"Purity", "Purity(%)"}},
      {"fc", {"fc"}},
      {"CRI", {"CRI"}},
      {"LambdaP", {"LambdaP", "lambdaP", "LambdaP(nm)"}},
      {"LambdaPV", {"LambdaPValue", "LambdaPV", "lambdaPV", "LambdaPValue(mW/m^2)"}},
      {"PPFD", {"PPF", "PPFD", "PPFD(400~700nm)"}},
      {"PFD-UV", {"PPF-UV", "PFD-UV", "PFD-UV(380~400nm)"}},
      {"PFD-B", {"PPF-B", "PFD-B", "PFD-B(400~500nm)"}},
      {"PFD-G", {"PPF-G", "PFD-G", "PFD-G(500~600nm)"}},
      {"PFD-R", {"PPF-R", "PFD-R", "PFD-R(600~700nm)"}},
      {"PFD-FR", {"PPF-NIR", "PFD-IR", "PFD-FR", "PFD-FR(700~780nm)"}},
      {"PFD", {"PFD", "PFD(380~780nm)"}},
      {"IRR", {"IRR", "IRR(W/m^2)"}},
      {"Pct Flicker", {"Flicker", "PFlicker", "Pct Flicker"}},
      {"S/P", {"SP-ratio", "S/P"}},
      {"Gallilux", {"Gallilux"}},
  };
  for (const auto& row : rows) {
    for (const char* spelling : row.spellings) {
      SCOPED_TRACE(spelling);
      EXPECT_EQ(NormalizeColumnName(spelling), row.canonical);
    }
  }
  for (const char* own : {"x", "y", "u'", "v'", "x10", "y10", "u'10", "v'10", "R1", "R9", "R15", "X", "Y",
                          "Z", "TLCI", "CQS", "GAI", "Rf", "Rg"}) {
    SCOPED_TRACE(own);
    EXPECT_EQ(NormalizeColumnName(own), own);
  }
}

TEST(NormalizeColumnName, OtherTitlesComeBackUnchanged) {
  for (const char* title : {"cct(k)", "CCT (K)", " CCT(K)", "CCT(K) ", "Flicker Idx", "Lux-Photopic",
                            "Lux-Scotopic", "M/P", "MEL", "Model", "SN", "", "Name", "380nm(mW/m^2)"}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(NormalizeColumnName(title), title);
  }
}

TEST(TabCellLength, CellsOfALine) {
  const std::string line = "abc\tde\tf\t\r\n\t\tx";
  const struct {
    const char* what;
    std::size_t position;
    std::int32_t length;
  } cases[] = {
      {"first cell", 0, 3},
      {"second cell", 4, 2},
      {"last cell of its line", 7, -1},
      {"empty cell at the start of a line", 11, 0},
      {"empty cell, a TAB after a TAB", 12, 0},
      {"cell running to the end of the text", 13, -1},
      {"the end of the text", 14, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TabCellLength(std::string_view(line).substr(c.position)), c.length);
  }
}

TEST(TabCellLength, StopsAtTheEndOfItsText) {
  // The view ends before the TAB that follows in memory, and a TAB at the very end has no character after it.
  const std::string buffer = "abcd\tzz";
  EXPECT_EQ(TabCellLength(std::string_view(buffer).substr(0, 4)), -4);
  EXPECT_EQ(TabCellLength(std::string_view(buffer).substr(0, 5)), 4);
  // A zero-terminated text ends at its terminator even when the buffer goes on.
  const std::string zeroFilled("ab\0\0\tc", 6);
  EXPECT_EQ(TabCellLength(zeroFilled), -2);
}

}  // namespace
}  // namespace orva
