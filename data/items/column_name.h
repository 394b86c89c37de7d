#pragma once
// Column titles of the table files and item names kept in the settings file come in several
// spellings; the readers and pages bring them to the item dictionary's names.
#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// The canonical item name of a spelling ("CCT(K)" gives "CCT", "PPF" gives "PPFD", "Serial
// Number" gives "SN"); a title of no known spelling, compared exactly, comes back unchanged.
std::string NormalizeColumnName(std::string_view title);

// The length of the cell that starts the text: the characters before the next TAB, negative when
// that TAB is directly followed by a carriage return (the last cell of its line). A cell that runs
// to the end of the text (the view's end or a NUL) without a TAB is the last one there is and
// gives its negative length.
std::int32_t TabCellLength(std::string_view text);

}  // namespace orva
