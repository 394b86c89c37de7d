/*
 * Builds, at compile time, the ordered column descriptions that a table's title row and data rows
 * are both written from. The row writer walks such a list and puts a TAB after each cell, so a
 * column's place in the list is its place in the file. Reading goes by the normalised title
 * instead, so a changed title matters there more than a changed place.
 */
#pragma once
// The columns the measurement table and the log table share: the entry's texts and the
// quantities from the illuminance to the photon flux of the far-red band, in file order.
#include <algorithm>
#include <array>
#include <cstddef>

#include "data/files/table_text.h"

namespace orva {

// The reader takes a Measure or Log title row only if it starts with "Model" and has an S at index
// 11: "Model Name" fills 0 to 9 and its TAB 10, so "Serial Number" must follow directly.
inline constexpr std::array kEntryTextColumns{
    TextColumn("Model Name", TableCell::Model),
    TextColumn("Serial Number", TableCell::Serial),
    TextColumn("Time", TableCell::Time),
    TextColumn("Memo", TableCell::Memo),
};

// The reader matches "I-Time(ms)" and "I-Time(us)" letter for letter to learn the column's unit;
// spelt otherwise, its values would be stored unconverted.
inline constexpr std::array kQuantityColumns{
    ChosenItemColumn("LUX(lx)", "Lv(nits)", TitleChoice::ByExtendedModel, "LUX"),
    ItemColumn("fc", "fc"),
    ItemColumn("CCT(K)", "CCT"),
    ItemColumn("Duv", "Duv"),
    ChosenItemColumn("I-Time(ms)", "I-Time(us)", TitleChoice::ByMicrosecond, "I-Time"),
    ItemColumn("x", "x"),
    ItemColumn("y", "y"),
    ItemColumn("x10", "x10"),
    ItemColumn("y10", "y10"),
    ItemColumn("u'", "u'"),
    ItemColumn("v'", "v'"),
    ItemColumn("u'10", "u'10"),
    ItemColumn("v'10", "v'10"),
    ItemColumn("deltax", "deltax"),
    ItemColumn("deltay", "deltay"),
    ItemColumn("deltau'", "deltau'"),
    ItemColumn("deltav'", "deltav'"),
    ItemColumn("LambdaP(nm)", "LambdaP"),
    ItemColumn("LambdaPValue(mW/m^2)", "LambdaPV"),
    ItemColumn("LambdaD(nm)", "LambdaD"),
    ItemColumn("X", "X"),
    ItemColumn("Y", "Y"),
    ItemColumn("Z", "Z"),
    ItemColumn("S/P", "S/P"),
    ItemColumn("Purity(%)", "Purity", 0.01f),
    ItemColumn("CRI", "CRI"),
    ItemColumn("R1", "R1"),
    ItemColumn("R2", "R2"),
    ItemColumn("R3", "R3"),
    ItemColumn("R4", "R4"),
    ItemColumn("R5", "R5"),
    ItemColumn("R6", "R6"),
    ItemColumn("R7", "R7"),
    ItemColumn("R8", "R8"),
    ItemColumn("R9", "R9"),
    ItemColumn("R10", "R10"),
    ItemColumn("R11", "R11"),
    ItemColumn("R12", "R12"),
    ItemColumn("R13", "R13"),
    ItemColumn("R14", "R14"),
    ItemColumn("R15", "R15"),
    ItemColumn("CQS", "CQS"),
    ItemColumn("GAI", "GAI"),
    ItemColumn("TLCI", "TLCI"),
    ItemColumn("Rf", "Rf"),
    ItemColumn("Rg", "Rg"),
    ItemColumn("IRR", "IRR"),
    ItemColumn("PFD", "PFD"),
    ItemColumn("PPFD", "PPFD"),
    ItemColumn("PFD-UV", "PFD-UV"),
    ItemColumn("PFD-B", "PFD-B"),
    ItemColumn("PFD-G", "PFD-G"),
    ItemColumn("PFD-R", "PFD-R"),
    ItemColumn("PFD-FR", "PFD-FR"),
};

// The columns of the parts, one part after another.
template <std::size_t... Counts>
constexpr std::array<TableColumn, (Counts + ...)> JoinColumns(
    const std::array<TableColumn, Counts>&... parts) {
  // The size is the sum of the parts' sizes, so the copies below overwrite every element; a call
  // without parts does not compile.
  std::array<TableColumn, (Counts + ...)> joined{};
  // Each copy returns the position after its last element, where the next part starts, and the
  // comma fold runs left to right: parts of 4 and 54 columns land at 0 to 3 and 4 to 57.
  auto at = joined.begin();
  ((at = std::copy(parts.begin(), parts.end(), at)), ...);
  return joined;
}

}  // namespace orva
